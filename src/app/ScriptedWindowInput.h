#pragma once

#include <glm/glm.hpp>

#include "platform/input/InputBackend.h"
#include "platform/input/InputFrame.h"

class ScriptedInput;
class SdlInput;

/// The window's input while a script or the autopilot plays: the window's own events still
/// count for closing, pausing, screenshots and its size, but the game hears only the scripted
/// finger and keys, moved from pixels of the 1080 x 1920 reference screen onto the window's.
class ScriptedWindowInput final : public InputBackend {
public:
    /// Both must outlive this.
    ScriptedWindowInput(SdlInput& window, ScriptedInput& script) : window_(window), script_(script) {}

    void Poll(InputFrame& frame) override;

    /// Where a reference-screen pixel lands on a screen of `size`: one scale for both axes, by
    /// height, so that directions on the screen stay as the script wrote them.
    static glm::vec2 ToScreen(glm::vec2 reference, glm::ivec2 size);

private:
    SdlInput& window_;
    ScriptedInput& script_;
    InputFrame scripted_;
    glm::ivec2 size_{0};
};
