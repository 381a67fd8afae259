#pragma once

#include "platform/core/Behaviour.h"

/// Makes the camera on its object keep a depth texture.
class FixMobileDepth : public Behaviour {
protected:
    void Awake() override;
};
