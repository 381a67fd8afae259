/*
 * Lets the window backend fill the frame, then replaces its pointer, touch and key events with the
 * script's, scaling the touches to the last known window size.
 */
#include "app/ScriptedWindowInput.h"

#include "platform/backend/headless/ScriptedInput.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/input/InputSystem.h"

void ScriptedWindowInput::Poll(InputFrame& frame) {
    window_.Poll(frame);
    if (frame.screenSize) size_ = *frame.screenSize;
    frame.pointer.clear();
    frame.touches.clear();
    frame.keys.clear();

    scripted_.Clear();
    script_.Poll(scripted_);
    for (InputFrame::TouchEvent touch : scripted_.touches) {
        touch.position = ToScreen(touch.position, size_);
        frame.touches.push_back(touch);
    }
    frame.keys.insert(frame.keys.end(), scripted_.keys.begin(), scripted_.keys.end());
}

glm::vec2 ScriptedWindowInput::ToScreen(glm::vec2 reference, glm::ivec2 size) {
    // Until a size is known, positions pass unscaled. On a 540 x 960 window the scale is 0.5.
    if (size.y <= 0) return reference;
    return reference * (static_cast<float>(size.y) / static_cast<float>(InputSystem::kDefaultScreenHeight));
}
