#pragma once

#include "platform/core/Behaviour.h"

/// Turns its object to face the main camera every frame.
class LookCamera : public Behaviour {
protected:
    void Update() override;
};
