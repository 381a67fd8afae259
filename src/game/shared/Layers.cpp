#include "game/shared/Layers.h"

#include "platform/physics/Physics.h"

void Layers::Apply() {
    constexpr int kAll[] = {kDefault, kHero, kGate, kZombie, kBullet, kWall, kUnit, kPad};
    for (int a : kAll) {
        for (int b : kAll) Physics::IgnoreLayerCollision(a, b, false);
    }
    Physics::IgnoreLayerCollision(kGate, kHero);
    // Builders mend walls and gates from either side, soldiers run out after zombies, and the
    // workforce never stands in the hero's way or in each other's.
    Physics::IgnoreLayerCollision(kGate, kUnit);
    Physics::IgnoreLayerCollision(kWall, kUnit);
    Physics::IgnoreLayerCollision(kHero, kUnit);
    Physics::IgnoreLayerCollision(kUnit, kUnit);
    for (int other : kAll) {
        if (other != kZombie) Physics::IgnoreLayerCollision(kBullet, other);
        if (other != kHero) Physics::IgnoreLayerCollision(kPad, other);
    }
}
