#pragma once

#include "platform/input/InputFrame.h"

/// What a front end provides to feed the engine's input: the SDL window, or scripted input in
/// headless runs and tests.
class InputBackend {
public:
    virtual ~InputBackend() = default;

    /// Fills `frame` (which arrives empty) with everything that happened since the last call.
    /// Called once at the start of every engine frame.
    virtual void Poll(InputFrame& frame) = 0;
};
