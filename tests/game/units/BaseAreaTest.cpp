// The base area: the hero heals every physics step inside it, and coming home after a new world
// was opened shuts the gates once.

#include <gtest/gtest.h>

#include "content/Shapes.h"
#include "game/player/PlayerController.h"
#include "game/units/support/BaseScene.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/Printers.h"

namespace {

// Moves the hero between the base at the origin and a spot 20 units away, and watches his health
// and two gate leaves. SetUp hands the leaves to GamePlay through the `extra` hook before Load and
// turns them afterwards, one to 90 degrees and one to 180. The static `closeDoors` flag carries
// the request to shut them: a test sets it, and it is cleared when the hero is at the base.
class BaseAreaFixture : public BaseScene {
protected:
    void SetUp() override {
        extra = [this](Scene& scene) {
            GameObject* leaves = Shapes::Empty(scene, "WorldGate", nullptr);
            swung = Shapes::Empty(scene, "Leaf", leaves);
            flipped = Shapes::Empty(scene, "FlippedLeaf", leaves);
            scene.FindByName("GamePlay")->GetComponent<GamePlay>()->doors = {swung, flipped};
        };
        Load();
        swung->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        flipped->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    }
    PlayerController& controller() const { return *PlayerController::instance; }

    Ref<GameObject> swung;
    Ref<GameObject> flipped;
};

TEST_F(BaseAreaFixture, HealsTheHeroEveryPhysicsStepInside) {
    // Fifty points below full leaves room for the healing counted here, so the upper limit can't
    // cut it short.
    controller().health = PlayerController::fullHealth - 50;
    PutHero({0.0f, 0.0f});
    // One frame lets the hero's arrival take effect; after that, ten steps must add exactly ten
    // points.
    Frames(1);
    const int entered = controller().health;
    Frames(10);
    EXPECT_EQ(controller().health, entered + 10);

    PutHero({0.0f, -20.0f});
    Frames(1);
    const int left = controller().health;
    Frames(10);
    EXPECT_EQ(controller().health, left);
}

TEST_F(BaseAreaFixture, ComingHomeAfterAWorldUnlockShutsTheGatesOnce) {
    GamePlay::closeDoors = true;
    PutHero({0.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(GamePlay::closeDoors);
    EXPECT_EQ(swung->localEulerAngles(), glm::vec3(0.0f));
    // Shutting turns the leaf at 90 degrees back to zero but leaves the one at 180 as it is, so
    // the leaves are not all reset alike.
    EXPECT_EQ(flipped->localEulerAngles().z, 180.0f);

    // Later visits leave the gates alone until the next unlock.
    swung->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    PutHero({0.0f, -20.0f});
    Frames(2);
    PutHero({0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(swung->localEulerAngles().z, 90.0f);

    // The request is made again and the hero sent away: it has to stay pending until he comes
    // home, and then work as it did the first time.
    GamePlay::closeDoors = true;
    PutHero({0.0f, -20.0f});
    Frames(2);
    EXPECT_TRUE(GamePlay::closeDoors);  // nothing happens away from the base
    EXPECT_EQ(swung->localEulerAngles().z, 90.0f);
    PutHero({0.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(GamePlay::closeDoors);
    EXPECT_EQ(swung->localEulerAngles(), glm::vec3(0.0f));
}

}  // namespace
