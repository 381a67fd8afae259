#pragma once

#include "platform/core/Behaviour.h"

class Text;

/// The hero's health on its HUD plate, as a number of what is left, kept up to date each frame.
class HeroHealthCounter : public Behaviour {
public:
    Ref<Text> count;  // (scene) the plate's number

protected:
    void LateUpdate() override;

private:
    int shown_ = -1;
};
