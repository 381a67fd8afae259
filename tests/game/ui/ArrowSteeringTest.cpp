// A guiding arrow beside the hero: where it hovers, where it points, and that it hides at its target.
#include <gtest/gtest.h>

#include "game/player/HeroFixture.h"
#include "game/ui/ArrowSteering.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {

// Runs a guiding arrow for a fixed number of steps beside a standing hero, then compares its end
// state with values worked out from the target's offset alone. Each case gives that offset and
// whether the arrow should end up active. The fixture supplies the loaded scene and the hero's
// position. Position and rotation are checked for hidden cases as well, so hiding must not stop
// the steering.
struct SteeringCase {
    glm::vec3 targetOffset;  // from the hero
    bool shown;
};

void PrintTo(const SteeringCase& c, std::ostream* os) {
    *os << "target at " << ::testing::PrintToString(c.targetOffset) << (c.shown ? " shows" : " hides");
}

class GuideArrow : public hero_test::HeroFixture, public testing::WithParamInterface<SteeringCase> {};

TEST_P(GuideArrow, HoversBesideTheHeroTowardItsTargetAndHidesAtIt) {
    const SteeringCase& c = GetParam();
    Load();
    Scene& scene = engine.scenes().active();
    GameObject* target = scene.CreateObject("Target");
    target->SetPosition(heroPosition() + c.targetOffset);
    GameObject* model = scene.CreateObject("Model");
    // Starts inactive, so a case that expects the arrow shown passes only if the steps switch it
    // on.
    model->SetActive(false);
    for (int i = 0; i < 200; ++i) ArrowSteering::Step(*model, *target, 0.02f);

    EXPECT_EQ(model->activeSelf(), c.shown);
    // Height is dropped before normalizing, so a case needs an offset in x or z; with both at zero
    // there is no direction to normalize.
    const glm::vec3 along = glm::normalize(glm::vec3(c.targetOffset.x, 0.0f, c.targetOffset.z));
    // For the target at {10, 0, 0}, `along` is (1, 0, 0) and the arrow belongs at the hero plus
    // (1.5, 0.5, 0).
    const glm::vec3 expected = heroPosition() + 1.5f * along + glm::vec3(0.0f, 0.5f, 0.0f);
    EXPECT_NEAR(glm::distance(model->position(), expected), 0.0f, 1e-3f) << "in place even while hidden";
    // The angle runs from +x toward +z: {10, 0, 0} gives 0 and a roll of 270, {0, 0, -8} gives -90
    // and a roll of 360.
    const float ground = glm::degrees(std::atan2(c.targetOffset.z, c.targetOffset.x));
    const glm::quat aim = EulerToQuat({0.0f, 0.0f, 270.0f - ground});
    // A quaternion and its negation are the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_NEAR(std::abs(glm::dot(model->localRotation(), aim)), 1.0f, 1e-3f);
}

// The limit for hiding is pinned between 2.9 and about 3.002 units, the length of {3, 0, 0.1}.
INSTANTIATE_TEST_SUITE_P(Targets, GuideArrow,
                         testing::Values(SteeringCase{{10.0f, 0.0f, 0.0f}, true},
                                         SteeringCase{{0.0f, 0.0f, -8.0f}, true},
                                         SteeringCase{{3.0f, 0.0f, 0.1f}, true},
                                         SteeringCase{{2.9f, 0.0f, 0.0f}, false},
                                         SteeringCase{{-1.0f, 0.0f, 1.0f}, false}),
                         PrintedName());

}  // namespace
