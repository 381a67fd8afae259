// The default map played headless with a builder raising the walls: every zombie in play walks on
// the ground, also while it presses against a wall, whose pivot stands at half its height.
// The hero waits far away, so that no bullet knocks a zombie off its feet.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "content/GameScene.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyController.h"
#include "game/player/PlayerController.h"
#include "game/units/Builder.h"
#include "game/units/Building.h"
#include "game/units/Hostage.h"
#include "game/world/GamePlay.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"

namespace {

const std::filesystem::path kDefaultMap = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/default.json";
constexpr double kFrame = 1.0 / 60.0;
constexpr float kGround = 0.0f;  // the default map's first world lies at height 0
constexpr float kTolerance = 0.05f;

EngineConfig Seeded() {
    EngineConfig config;
    config.seed = 77;
    return config;
}

// Hires the first hostage as a builder by the base, as the builder pad does.
void HireBuilder() {
    GamePlay& game = *GamePlay::instance;
    GameObject& unit = *game.hostageParent->GetChild(0);
    unit.SetPosition(game.bases->position() + glm::vec3(0.0f, 0.0f, 2.0f));
    unit.SetActive(true);
    auto* hostage = unit.GetComponent<Hostage>();
    hostage->SetEnabled(false);
    Destroy(hostage);
    unit.AddComponent<Builder>();
}

TEST(ZombiesOnTheGround, EveryZombieInPlayWalksOnTheGroundWhileABuilderRaisesWalls) {
    Engine engine{Seeded()};
    Prefs::SetInt("Tutorial", 10);  // past the tutorial: the waves run from the start
    ASSERT_EQ(GameScene::Register(engine.scenes(), kDefaultMap), "");
    ASSERT_TRUE(engine.scenes().LoadNow(GameScene::kName));
    for (int i = 0; i < 4 * 60; ++i) engine.Frame(kFrame);  // past the loading cover
    HireBuilder();
    PlayerController::instance->rb->SetPosition(GamePlay::instance->bases->position() + glm::vec3(0.0f, 0.0f, -300.0f));
    if (EnemyController::instance) EnemyController::instance->CallZombies();

    int framesAtAWall = 0;
    for (int frame = 0; frame < 90 * 60; ++frame) {
        engine.Frame(kFrame);
        for (const Ref<GameObject>& zombie : GamePlay::instance->zombies) {
            const Enemy* enemy = zombie ? zombie->GetComponent<Enemy>() : nullptr;
            if (!enemy || enemy->dead) continue;
            ASSERT_NEAR(zombie->position().y, kGround, kTolerance)
                << zombie->name() << " at frame " << frame << ", aiming at "
                << (enemy->aim ? enemy->aim->name() : std::string("nothing"));
            const GameObject* aim = enemy->aim.get();
            if (aim && aim->GetComponent<Building>() &&
                glm::distance(aim->position(), zombie->position()) < enemy->hitDistance) {
                ++framesAtAWall;
            }
        }
    }
    EXPECT_GT(framesAtAWall, 0) << "no zombie came to a wall";
}

}  // namespace
