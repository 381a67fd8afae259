/*
 * Reads the screen size from the current engine's input system on each call.
 */
#include "platform/input/Screen.h"

#include "platform/Engine.h"
#include "platform/input/InputSystem.h"

int Screen::width() { return Engine::Current().input().screenWidth(); }
int Screen::height() { return Engine::Current().input().screenHeight(); }
