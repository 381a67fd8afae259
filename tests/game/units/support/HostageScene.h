#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <vector>

#include "content/HeroPrefab.h"
#include "content/HudPrefab.h"
#include "platform/Engine.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "support/Printers.h"

class Enemy;
class GameObject;
class GamePlay;
class Hostage;
class HostageController;
class PlayerController;
class Warrior;

// A small game for the hostage and defender rules, with the real prefabs: the world registry with
// the palette and per-world groups (only the spawn places are filled), the HUD's health bars and
// help labels, twenty hidden hostages and their spawner, a pool of zombies, a tower with its
// machine gun, and the hero, steered through the joystick. Frames are one physics step (0.02 s).
class HostageScene : public ::testing::Test {
public:
    static constexpr int kWorlds = 5;
    static constexpr int kHostages = 20;
    static constexpr int kZombies = 4;
    static constexpr float kStep = 0.02f;
    static constexpr glm::vec4 kPalette[] = {{0.1f, 0.1f, 0.1f, 1.0f},
                                             {0.5f, 0.5f, 0.5f, 1.0f},
                                             {0.2f, 0.6f, 0.2f, 1.0f},
                                             {0.0f, 0.0f, 1.0f, 1.0f},
                                             {1.0f, 0.0f, 0.0f, 1.0f}};
    // Where the machine gun's tower stands; it is shown only when a test asks.
    static constexpr glm::vec3 kTower{-60.0f, 0.0f, -60.0f};

    ScriptedInput input;
    Engine engine;
    // The spawn places of every world, in child order; set before `Load`.
    std::vector<glm::vec3> places{{20, 0, 0}, {0, 0, 20}, {-20, 0, 0}, {0, 0, -20}, {30, 0, 0}, {0, 0, 30}};
    // Where the hero waits after the loading cover.
    glm::vec3 heroStart{0.0f, 0.0f, 0.0f};
    // Leaves the hostage spawner out, for tests that place hostages by hand.
    bool withSpawner = true;

    HostageScene();

    // Loads the scene in the stored world and lets the hero's loading cover go.
    void Load();
    void Step() { engine.Frame(kStep); }
    void Steps(int count);
    // Runs physics steps for `seconds` of game time.
    void Run(float seconds);

    GamePlay& game() const;
    PlayerController& hero() const;
    HostageController& spawner() const;
    GameObject& hostage(int index) const;
    Hostage* HostageOf(int index) const;
    int ActiveHostages() const;
    // Teleports the hero (object and body).
    void PutHero(glm::vec3 at) const;
    // Holds the joystick pushed toward screen `direction` (x right, y up) until `StopWalking`.
    void Walk(glm::vec2 direction);
    void StopWalking();
    // Calls off the spawner's pending attempts and takes back what it placed, so that a test sees
    // only the attempts it causes.
    void QuietSpawner();
    // Shows a hidden hostage at `at`, waiting to be rescued.
    Hostage& ShowHostage(int index, glm::vec3 at);
    // Rescues hostage `index` at `at` by bringing the hero to it.
    void Rescue(int index, glm::vec3 at);
    // Hires the first follower as a soldier, as the soldier pad does.
    Warrior& HireSoldier();
    // A pooled zombie brought into play at `at`, standing still (speed 0).
    Enemy& Zombie(int index, glm::vec3 at);
    GameObject& gun() const { return *gun_; }
    glm::vec4 BodyColour(const GameObject& unit) const;

private:
    HeroPrefab::Parts hero_;
    HudPrefab::Parts hud_;
    GameObject* hostages_ = nullptr;
    GameObject* zombies_ = nullptr;
    GameObject* gun_ = nullptr;
    bool walking_ = false;
};
