/*
 * Forwards the game's static calls to the current engine's input system, looked up on every call,
 * so no input state is kept here.
 */
#include "platform/input/Input.h"

#include "platform/Engine.h"

namespace {
const InputSystem& System() { return Engine::Current().input(); }
}  // namespace

// Other buttons short-circuit to false before the engine is even asked for.
bool Input::GetMouseButtonDown(int button) { return button == 0 && System().GetPointerDown(); }
bool Input::GetMouseButton(int button) { return button == 0 && System().GetPointer(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && System().GetPointerUp(); }
glm::vec3 Input::mousePosition() { return glm::vec3(System().pointerPosition(), 0.0f); }

int Input::touchCount() { return System().touchCount(); }
Touch Input::GetTouch(int index) { return System().GetTouch(index); }
bool Input::multiTouchEnabled() { return System().multiTouchEnabled(); }
// Bypasses System(), whose const reference does not allow changes.
void Input::SetMultiTouchEnabled(bool enabled) { Engine::Current().input().SetMultiTouchEnabled(enabled); }

bool Input::GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
bool Input::GetKey(KeyCode key) { return System().GetKey(key); }
bool Input::GetKeyUp(KeyCode key) { return System().GetKeyUp(key); }
