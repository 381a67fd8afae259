// The horde map played headless with thousands of zombies pressing on the base: the walls and
// gates that stand keep every zombie out of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "content/GameScene.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyController.h"
#include "game/shared/Layers.h"
#include "game/world/GamePlay.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"

namespace {

const std::filesystem::path kHordeMap = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/horde.json";
constexpr double kFrame = 1.0 / 60.0;

// True when the middle of the zombie lies inside the box's outline in the ground plane.
bool Inside(const BoxCollider& box, glm::vec3 point) {
    const GameObject& object = box.gameObject();
    const glm::vec3 scale = object.lossyScale();
    const glm::vec3 local = glm::inverse(object.rotation()) * (point - object.position()) - box.center() * scale;
    const Collider::Outline outline = box.outline(scale);
    return std::abs(local.x) < outline.halfSize.x && std::abs(local.z) < outline.halfSize.y;
}

TEST(HordeMap, StandingWallsKeepEveryZombieOut) {
    EngineConfig config;
    config.seed = 11;
    Engine engine(config);
    Prefs::SetInt("Tutorial", 10);  // past the tutorial: the waves run from the start
    ASSERT_EQ(GameScene::Register(engine.scenes(), kHordeMap), "");
    ASSERT_TRUE(engine.scenes().LoadNow(GameScene::kName));
    Scene& scene = engine.scenes().active();

    size_t mostInPlay = 0;
    for (int frame = 0; frame < 45 * 60; ++frame) {
        engine.Frame(kFrame);
        if (frame == 4 * 60) EnemyController::instance->CallZombies();
        if (frame % 30 != 0) continue;
        mostInPlay = std::max(mostInPlay, GamePlay::instance->zombies.size());
        std::vector<const BoxCollider*> walls;
        for (const BoxCollider* box : scene.FindObjectsOfType<BoxCollider>()) {
            const int layer = box->gameObject().layer();
            const bool stopsZombies = layer == Layers::kWall || layer == Layers::kGate || layer == Layers::kDefault;
            if (stopsZombies && !box->isTrigger() && box->isActiveAndEnabled()) walls.push_back(box);
        }
        ASSERT_FALSE(walls.empty());
        for (const Enemy* zombie : scene.FindObjectsOfType<Enemy>()) {
            if (zombie->dead) continue;
            const glm::vec3 at = zombie->gameObject().position();
            for (const BoxCollider* wall : walls) {
                ASSERT_FALSE(Inside(*wall, at))
                    << zombie->gameObject().name() << " inside " << wall->gameObject().name() << " at frame " << frame;
            }
        }
    }
    EXPECT_GT(mostInPlay, 2000u) << "the horde never came";
}

}  // namespace
