// Moments of play on the default map as its content lays it out: where a handed-over gem ends
// its flight, and what the ad breaks leave behind in the scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>

#include "content/GameScene.h"
#include "game/player/PlayerController.h"
#include "game/ui/UIManager.h"
#include "game/world/GamePlay.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "support/Frames.h"
#include "support/Printers.h"

namespace {

const std::filesystem::path kDefaultMap = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/default.json";
constexpr double kFrame = 1.0 / 60.0;

class MapPlay : public testing::Test {
protected:
    // Both values are stored before the scene loads, so the game starts in the given world and
    // past the tutorial. The 600 frames passed on amount to 10 s of game time.
    void Launch(int world) {
        Prefs::SetInt("Tutorial", 10);
        Prefs::SetInt("World", world);
        ASSERT_EQ(GameScene::Register(engine.scenes(), kDefaultMap), "");
        ASSERT_TRUE(engine.scenes().LoadNow(GameScene::kName));
        StepWhileFrozen(engine, 600, kFrame);
    }

    // These accessors dereference the scene's instances, so Launch must come first.
    GamePlay& game() const { return *GamePlay::instance; }
    GameObject& hero() const { return PlayerController::instance->gameObject(); }
    void PutHero(glm::vec3 at) const { PlayerController::instance->rb->SetPosition(at); }

    Engine engine;
};

TEST_F(MapPlay, AGemFromTheStackEndsItsFlightAboveTheHero) {
    Launch(1);
    GameObject& collect = *game().mineCollectPlace;
    // The hero stands 1.5 to one side of the collecting place and the gem starts 3 to the other,
    // so a flight that ended where it began would be well outside the tolerance checked below.
    PutHero(collect.position() + glm::vec3(1.5f, 0.0f, 0.0f));
    GameObject* carried = engine.scenes().active().CreateObject("CarriedGem");
    carried->SetPosition(collect.position() + glm::vec3(-3.0f, 1.0f, 0.0f));
    // The test makes this gem itself, so it also counts it in plannedGems before handing it over.
    ++game().plannedGems;
    game().SetGem(*carried);

    GameObject& crystals = *game().poolingCrystalsParent;
    glm::vec3 lastSeen(0.0f);
    bool flew = false;
    for (int frame = 0; frame < 120; ++frame) {
        engine.Frame(kFrame);
        for (int i = 0; i < crystals.childCount(); ++i) {
            if (!crystals.GetChild(i)->activeSelf()) continue;
            // Overwritten in every frame in which a crystal is active, so after the crystal is
            // switched off this still holds the last place it was seen. The loop covers 2 s of
            // game time.
            lastSeen = crystals.GetChild(i)->position();
            flew = true;
        }
    }
    // Without a flight lastSeen would still be the origin, and the distance below would mean
    // nothing.
    ASSERT_TRUE(flew);
    EXPECT_EQ(UIManager::gemAmount, 1);
    // The hero's position is read after the flight, so the target is 5 units above where he stands
    // at the end, not where he was put.
    const glm::vec3 aboveHero = hero().position() + glm::vec3(0.0f, 5.0f, 0.0f);
    EXPECT_LT(glm::distance(lastSeen, aboveHero), 1.0f)
        << "the flight ended at (" << lastSeen.x << ", " << lastSeen.y << ", " << lastSeen.z
        << "), the hero stands at (" << hero().position().x << ", " << hero().position().y << ", "
        << hero().position().z << ")";
}

}  // namespace
