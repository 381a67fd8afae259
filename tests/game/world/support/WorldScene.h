#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "game/world/ShopPlane.h"
#include "platform/Engine.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "support/Printers.h"

class GameObject;
class GamePlay;
class Scene;
class Text;
class UIManager;

// A small game scene for the world and economy rules: three worlds side by side along +z, each
// with its base, collect place, gem stack, mines, spawn places, count labels and structures; the
// world registry with its pools, the HUD counters, the frame root, the pop-ups and the hero. The
// hero waits far from everything until a test moves him.
class WorldScene : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kWorlds = 3;
    static constexpr int kStackSlots = 6;
    static constexpr int kPoolSize = 8;
    static constexpr float kWorldSpacing = 40.0f;
    static constexpr glm::vec3 kAway{0.0f, 0.0f, -100.0f};

    using Extra = std::function<void(Scene&)>;

    ScriptedInput input;
    Engine engine;

    WorldScene();

    // Registers the scene as "Game" (the name a restart reloads) and loads it; `extra` adds what a
    // test needs on top. The objects below are found again after every load.
    void Load(Extra extra = {});
    // As `Load`, but stops right after the scene is built: nothing has started, time stands still.
    void LoadOnly(Extra extra = {});
    // Loads the same scene again, as a restart or the next launch does, and settles in.
    void Reload();
    // Runs the frames of the loading cover and the first gem-counter reset after a (re)load.
    void SettleIn();
    // Runs whole frames of 1/60 s for about `seconds`.
    void Run(double seconds);
    void Frames(int count);

    GamePlay& gamePlay() const;
    UIManager& ui() const;
    GameObject& hero() const;
    void PutHero(glm::vec3 position) const;
    Text& moneyLabel() const;
    Text& gemLabel() const;
    GameObject& group(const char* name) const;
    GameObject& base(int world) const;
    // The world's structure group, filled by `structures` when a test sets it before loading.
    std::function<void(Scene&, GameObject& group, int world)> structures;

private:
    Extra extra_;
};

// A priced pad as the map has them: a square whose child 0 carries the price label.
ShopPlane& AddPad(Scene& scene, GameObject* parent, const char* name, glm::vec3 position, int price, bool gems,
                  ShopPlane::Target target);
