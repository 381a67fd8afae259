#include "platform/input/Input.h"
void InputSystem::BeginFrame() {}
