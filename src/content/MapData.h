#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

/// A map as read from assets/maps/*.json, checked and ready to build. Worlds stand one behind the
/// other along +z (the way the camera looks); every ground position of a world is [x, z] relative
/// to its base, and the fog that hides the worlds ahead stands 18 units in +z of the current base.
struct MapData {
    /// A wall piece or a gate leaf. Gate leaves are named "G..." or "g..." and come in pairs, the
    /// first of a pair at an even place in the list.
    struct Structure {
        std::string name;
        glm::vec2 position{0.0f};
        glm::vec3 size{1.0f};
        float yaw = 0.0f;  // degrees about the vertical

        bool isGateLeaf() const { return name.starts_with('G') || name.starts_with('g'); }
    };

    /// Slots of the gem stack, laid out in a block of columns (x), rows (z) and layers (y).
    struct GemStack {
        glm::vec2 position{0.0f};
        int columns = 1;
        int rows = 1;
        int layers = 1;
        float spacing = 0.5f;

        int slotCount() const { return columns * rows * layers; }
    };

    /// A one-time pile of pickups that a rewarded ad releases.
    struct RewardPile {
        glm::vec2 position{0.0f};
        bool money = true;  // false: gems
        int count = 0;
    };

    /// A priced pad that raises a machine-gun tower. Its name is its save key.
    struct TowerPad {
        std::string name;
        glm::vec2 position{0.0f};
        int price = 0;
        bool gems = false;
    };

    /// The gem pad that opens the way to the next world, and the gate in the fence it opens.
    struct NextWorld {
        glm::vec2 pad{0.0f};
        int price = 0;
        float gateX = 0.0f;
    };

    struct World {
        glm::vec3 base{0.0f};
        std::vector<Structure> structures;
        std::vector<glm::vec2> mines;
        glm::vec2 collectPlace{0.0f};
        GemStack gemStack;
        std::vector<glm::vec2> zombiePlaces;
        glm::vec2 minerPad{0.0f};
        glm::vec2 builderPad{0.0f};
        glm::vec2 soldierPad{0.0f};
        std::optional<glm::vec2> playerUpgradePad;
        std::optional<glm::vec2> weaponUpgradePad;
        std::vector<RewardPile> rewardPiles;
        std::optional<glm::vec2> decoyMinePad;
        std::vector<TowerPad> towerPads;
        /// Every world but the last.
        std::optional<NextWorld> nextWorld;

        /// A ground position of this world in scene coordinates, at height `y`.
        glm::vec3 At(glm::vec2 local, float y = 0.0f) const { return base + glm::vec3(local.x, y, local.y); }
    };

    /// The playable strip: |x| up to `halfWidth`; the first world reaches `back` units behind its
    /// base; each world ends at a fence `fence` units in front of its base (the gate sits in it).
    struct Bounds {
        float halfWidth = 20.0f;
        float back = 22.0f;
        float fence = 17.0f;
    };

    std::string source;  // the file it came from, for messages
    Bounds bounds;
    std::vector<World> worlds;
    int hostages = 20;
    int zombies = 100;
    /// Zombies per wave and seconds between waves; unset, a wave is the world number plus 3 and
    /// the wait shortens with the world.
    std::optional<int> waveSize;
    std::optional<float> waveWait;
    int heroBullets = 16;
    int soldierBullets = 6;
    int machineGunBullets = 24;
    int crystalPool = 24;
    int coinPool = 12;
    /// The stickman palette: 0 dead body, 1 spare, 2 hostages and hired units, 3 hero, 4 hit flash.
    std::vector<glm::vec4> palette;
    glm::vec3 cameraOffset{0.0f, 14.0f, -9.0f};
};
