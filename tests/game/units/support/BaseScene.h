#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "platform/Engine.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "support/Printers.h"

class Builder;
class Building;
class GameObject;
class GamePlay;
class Scene;

// A small base for the builders' rules, with the real prefabs and collision layers: the world
// registry with the palette, the health bars and the builder count labels; per world a base
// (with its base area, wired as the game wires it) and a set of structures given by the test,
// the worlds far apart;
// four hidden hostages to hire from, and the hero far away from everything. Time runs in
// frames of one physics step (0.02 s) unless a test asks otherwise.
class BaseScene : public ::testing::Test {
public:
    static constexpr int kWorlds = 3;
    static constexpr int kHostages = 4;
    static constexpr float kWorldSpacing = 300.0f;  // world w's groups sit at (300 w, 0, 0)
    static constexpr glm::vec3 kAway{0.0f, 0.0f, -100.0f};
    static constexpr glm::vec4 kPalette[] = {{0.1f, 0.1f, 0.1f, 1.0f},
                                             {0.5f, 0.5f, 0.5f, 1.0f},
                                             {0.2f, 0.6f, 0.2f, 1.0f},
                                             {0.0f, 0.0f, 1.0f, 1.0f},
                                             {1.0f, 0.0f, 0.0f, 1.0f}};

    struct Structure {
        const char* name;
        glm::vec2 position;  // on the ground, from the world's base
    };

    ScriptedInput input;
    Engine engine;
    // The structures of every world, in child order; set before `Load`.
    std::vector<Structure> structures;
    // Extra objects for one test, made while the scene loads (after everything else).
    std::function<void(Scene&)> extra;

    BaseScene();

    // Loads the scene in the stored world and lets the hero's loading cover go.
    void Load();
    // Runs `count` frames of `seconds` each.
    void Frames(int count, double seconds = 0.02);

    GamePlay& game() const;
    GameObject& structure(int index) const;
    Building& building(int index) const;
    // Raises structure `index` whole and standing, as builders leave it.
    void MakeWhole(int index) const;
    // Hires the next hidden hostage as a builder standing at `position` (ground, from the base).
    Builder& Hire(glm::vec2 position);
    // The next hidden hostage, standing at `position` and no longer a hostage, ready for a trade.
    GameObject& TakeHostage(glm::vec2 position);
    GameObject& hostage(int index) const;
    GameObject& hero() const;
    // Puts the hero at `position` (ground, from the base).
    void PutHero(glm::vec2 position) const;
    glm::vec4 BodyColour(const GameObject& unit) const;
    // The hero's bar is child 0; hostage i uses child i + 1.
    GameObject& healthBar(int index) const;
    static glm::vec3 Origin(int world);
    // A point on the ground of the stored world, from its base.
    static glm::vec3 Ground(glm::vec2 position);
    static bool Listed(const std::vector<Ref<GameObject>>& list, const GameObject& object);

private:
    int hired_ = 0;
};
