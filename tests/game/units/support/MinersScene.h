#pragma once

#include <glm/glm.hpp>

#include "game/world/support/WorldScene.h"

class GameObject;
class Miner;

// The world scene with what hired units need on top: the hostage objects (the real prefab, with
// the stickman rig), the palette, a health bar per unit and a help label per hostage, and a hero
// with a body and a capsule so that he touches the pads.
class MinersScene : public WorldScene {
public:
    static constexpr int kHostages = 6;
    static constexpr glm::vec3 kHomeAt{4.0f, 0.0f, -5.0f};  // two units from the collect place

    void LoadUnits(Extra more = {});

    GameObject& hostage(int index) const;
    // Turns hostage `index` into a miner standing at `at`, as a hire at the pad does.
    Miner& MakeMiner(int index, glm::vec3 at = kHomeAt);
    // Puts the hero's body at `at` (the physics moves the object with it).
    void PutHeroBody(glm::vec3 at) const;

    glm::vec4 BodyColor(GameObject& unit) const;
    glm::vec4 PaletteColor(int entry) const;
    GameObject& mine(int index) const;
    GameObject& collectPlace() const;
};
