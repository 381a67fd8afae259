/*
 * Answers from the flag UiSystem stored at the last press; no new raycast runs.
 */
#include "platform/ui/EventSystem.h"

#include "platform/Engine.h"
#include "platform/ui/UiSystem.h"

bool EventSystem::IsPointerOverGameObject() { return Engine::Current().ui().IsPointerOverUi(); }
