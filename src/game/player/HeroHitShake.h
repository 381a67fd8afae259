#pragma once

#include "platform/core/Behaviour.h"

class CameraShake;

/// Jolts the picture when the hero is hurt: a short camera shake each time his health drops.
class HeroHitShake : public Behaviour {
public:
    Ref<CameraShake> shake;  // (scene) on the main camera

protected:
    void LateUpdate() override;

private:
    int lastHealth_ = -1;
};
