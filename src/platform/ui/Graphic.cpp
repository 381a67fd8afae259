/*
 * Enabling lists the graphic in the current engine's UiSystem and disabling takes it out, so
 * raycasts consider it only in between.
 */
#include "platform/ui/Graphic.h"

#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::OnEnable() { Engine::Current().ui().AddGraphic(*this); }
void Graphic::OnDisable() { Engine::Current().ui().RemoveGraphic(*this); }
