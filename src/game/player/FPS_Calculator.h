#pragma once

#include "platform/core/Behaviour.h"

class Text;

/// A label showing the smoothed frame rate.
class FPS_Calculator : public Behaviour {
public:
    Ref<Text> fpsText;       // (scene)
    float deltaTime = 0.0f;  // smoothed frame time in seconds

protected:
    void Update() override;
};
