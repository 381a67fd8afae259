#pragma once

#include <string_view>

#include "platform/core/Behaviour.h"

/// Firing moments of the hero's shooting clips; sits on the object of the hero's animator.
class Shot : public Behaviour {
public:
    void HitPistol();
    void HitShotgun();
    void HitRifle();
    void HitBazooka();

protected:
    void OnAnimationEvent(std::string_view eventName) override;
};
