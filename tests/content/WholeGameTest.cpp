// The default map played headless for minutes of game time, waves running and a scripted finger
// walking the hero about, with the books checked after every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "content/GameScene.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyController.h"
#include "game/player/Bullet.h"
#include "game/ui/UIManager.h"
#include "game/world/GamePlay.h"
#include "platform/Engine.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "support/Printers.h"

namespace {

const std::filesystem::path kDefaultMap = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/default.json";
constexpr double kFrame = 1.0 / 60.0;
constexpr double kBulletFlight = 2.0;  // a bullet is back in its pool at most this long after its shot

EngineConfig Seeded() {
    EngineConfig config;
    config.seed = 20240611;
    return config;
}

class WholeGame : public testing::Test {
protected:
    void SetUp() override {
        engine.input().SetBackend(&finger);
        Prefs::SetInt("Tutorial", 10);  // past the tutorial: the waves run from the start
        const std::string error = GameScene::Register(engine.scenes(), kDefaultMap);
        ASSERT_EQ(error, "");
        ASSERT_TRUE(engine.scenes().LoadNow(GameScene::kName));
        for (Bullet* bullet : engine.scenes().active().FindObjectsOfType<Bullet>(true)) bullets.push_back(bullet);
        for (Enemy* enemy : engine.scenes().active().FindObjectsOfType<Enemy>(true)) enemies.push_back(enemy);
    }

    // The finger: four seconds a round, walking for 2.5 s in one of four directions (so the hero
    // roams round the base), then off the screen for 1.5 s (so that he stands, shoots and pays).
    void Steer(int frame) {
        constexpr int kRound = 240, kWalk = 150;
        const int phase = frame % kRound;
        const glm::vec2 centre{540.0f, 700.0f};
        const glm::vec2 directions[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {-1, -1}};
        if (phase == 0) finger.Press(centre.x, centre.y);
        if (phase == 1) {
            const glm::vec2 to = centre + 200.0f * directions[(frame / kRound) % 6];
            finger.Drag(to.x, to.y);
        }
        if (phase == kWalk) finger.Release();
    }

    void CheckBalances() {
        ASSERT_GE(UIManager::moneyAmount, 0);
        ASSERT_GE(UIManager::gemAmount, 0);
        ASSERT_EQ(UIManager::moneyAmount, Prefs::GetInt("Money", -1));
        ASSERT_EQ(UIManager::gemAmount, Prefs::GetInt("Gem", -1));
    }

    void CheckZombies() {
        const auto& inPlay = GamePlay::instance->zombies;
        const auto& pool = EnemyController::instance->deadZombies;
        int playing = 0;
        for (Enemy* enemy : enemies) {
            const auto listed = std::count(inPlay.begin(), inPlay.end(), &enemy->gameObject());
            const auto pooled = std::count(pool.begin(), pool.end(), enemy);
            ASSERT_EQ(listed + pooled, 1) << enemy->gameObject().name() << " is in play " << listed
                                          << " times and in the pool " << pooled << " times";
            playing += static_cast<int>(listed);
        }
        mostInPlay = std::max(mostInPlay, playing);
    }

    // A bullet is out while it is away from its holder or shown. One that has not started yet
    // (its holder unknown: the hostages' bullets until the hostage first shows) is still pooled.
    void CheckBullets(double now) {
        for (Bullet* bullet : bullets) {
            GameObject& object = bullet->gameObject();
            const bool out = bullet->parent && (object.activeSelf() || object.parent() != bullet->parent.get());
            if (!out) {
                firedAt.erase(bullet);
                continue;
            }
            const auto [it, first] = firedAt.emplace(bullet, now);
            if (first) ++shots;
            ASSERT_LE(now - it->second, kBulletFlight + 2.0 * kFrame) << object.name() << " never came back";
        }
    }

    Engine engine{Seeded()};
    ScriptedInput finger;
    std::vector<Bullet*> bullets;
    std::vector<Enemy*> enemies;
    std::map<Bullet*, double> firedAt;
    int shots = 0;
    int mostInPlay = 0;
};

TEST_F(WholeGame, MinutesOfWavesKeepTheBooksStraight) {
    constexpr int kFrames = 4 * 60 * 60;  // four minutes of game time once the loading cover lifts
    ASSERT_FALSE(bullets.empty());
    ASSERT_FALSE(enemies.empty());
    for (int frame = 0; frame < kFrames + 4 * 60; ++frame) {
        Steer(frame);
        engine.Frame(kFrame);
        if (frame == 4 * 60 && EnemyController::instance) {
            // The tutorial arrow starts the waves past step 3; calling again changes nothing.
            EnemyController::instance->CallZombies();
        }
        if (frame == 0) continue;  // the balances are loaded at the first start hooks
        ASSERT_NO_FATAL_FAILURE(CheckBalances()) << "frame " << frame;
        ASSERT_NO_FATAL_FAILURE(CheckZombies()) << "frame " << frame;
        ASSERT_NO_FATAL_FAILURE(CheckBullets(engine.clock().time())) << "frame " << frame;
    }
    EXPECT_GT(mostInPlay, 0) << "no wave came";
    EXPECT_GT(shots, 0) << "the hero never fired";
}

}  // namespace
