#include "platform/ui/UiSystem.h"
void UiSystem::ProcessPointer(const InputSystem&) {}
