#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <vector>

#include "platform/Engine.h"
#include "support/Printers.h"

class Building;
class Enemy;
class EnemyController;
class GameObject;
class GamePlay;
class PlayerController;

// A small game scene for the zombie rules: the world registry with its palette, coin template,
// zombie places and structure groups (one child per world), the zombie pool built from the real
// zombie prefab, the wave spawner and the hero. The hero stands far away until a test moves him,
// and nothing shoots, so zombies live until a test deals the damage.
class ZombieScene : public ::testing::Test {
public:
    static constexpr double kStep = 0.02;  // one physics step per frame
    static constexpr int kWorlds = 6;
    static constexpr glm::vec3 kFarAway{0.0f, 0.0f, -500.0f};

    struct Layout {
        int world = 0;
        int zombies = 4;
        // Per world; unbuilt (inactive) at load, as every world starts.
        int structures = 2;
        std::vector<glm::vec3> places{{20.0f, 0.0f, 20.0f}};
        glm::vec3 heroAt = kFarAway;
    };

    Engine engine;

    ZombieScene();
    ~ZombieScene() override;

    // Builds and loads the scene, then runs the first frame so that every zombie has hidden itself
    // and the pool is full.
    void Load(const Layout& layout);
    void Load() { Load(Layout{}); }
    void Step() { engine.Frame(kStep); }
    // Whole physics steps for about `seconds` of game time.
    void Run(double seconds);

    GamePlay& gamePlay() const;
    EnemyController& spawner() const;
    PlayerController& hero() const;
    Enemy& zombie(int index) const;
    // Brings zombie `index` into play as the spawner does, then stands it at `at`.
    Enemy& Spawn(int index, glm::vec3 at);
    // A plain scene object at `at`.
    GameObject& Prop(const char* name, glm::vec3 at);
    // A standing structure with `health` points, listed in `GamePlay::buildings`.
    Building& Structure(glm::vec3 at, int health);

    int CoinsOnTheGround();
    glm::vec4 BodyColor(const Enemy& enemy) const;
    glm::vec4 PaletteColor(int entry) const;
    bool InPool(const Enemy& enemy) const;
    int TimesInPool(const Enemy& enemy) const;
    bool InPlay(const Enemy& enemy) const;
};
