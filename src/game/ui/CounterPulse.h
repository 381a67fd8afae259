#pragma once

#include <string>

#include "platform/core/Behaviour.h"

class Text;

/// Makes a HUD counter swell for a moment whenever its number changes, so a payment or a pickup
/// is seen where the balance is.
class CounterPulse : public Behaviour {
public:
    Ref<Text> count;  // (scene) the counter's number

protected:
    void LateUpdate() override;

private:
    std::string shown_;
    float age_ = -1.0f;  // seconds since the last change; negative while at rest
};
