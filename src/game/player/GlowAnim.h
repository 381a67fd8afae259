#pragma once

#include "platform/core/Behaviour.h"

/// A glint that sweeps across an interface element over and over, 10 units a frame.
class GlowAnim : public Behaviour {
public:
    float rangeX = 0.0f;  // (scene) local x at which a sweep ends

protected:
    void Update() override;
};
