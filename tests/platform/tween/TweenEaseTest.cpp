// Every ease at the quarter points of a tween, read back from a real object as frames go by.

#include <gtest/gtest.h>

#include <optional>

#include "platform/tween/support/TweenFixture.h"
#include "support/Printers.h"

namespace {

struct EaseCase {
    const char* name;
    std::optional<Ease> ease;  // none: the default
    float at[5];               // eased progress at 0, 1/4, 1/2, 3/4 and all of the duration
};

void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

const EaseCase kEases[] = {
    {"Linear", Ease::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {"InQuad", Ease::InQuad, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {"OutQuad", Ease::OutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {"InOutQuad", Ease::InOutQuad, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {"OutBack", Ease::OutBack, {0.0f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0f}},
    {"DefaultIsOutQuad", std::nullopt, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
};

class TweenEase : public TweenFixture, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(TweenEase, FollowsItsCurveAndEndsExactly) {
    const EaseCase& c = GetParam();
    GameObject* object = Object();
    object->SetPosition({-20.0f, 1.0f, 2.0f});
    TweenHandle tween = Tween::MoveX(*object, 80.0f, 1.0f);
    if (c.ease) tween.SetEase(*c.ease);

    engine.Frame(0.0);  // starts the tween: progress 0
    for (int quarter = 0; quarter < 5; ++quarter) {
        if (quarter > 0) engine.Frame(0.25);
        EXPECT_NEAR(object->position().x, -20.0f + 100.0f * c.at[quarter], 1e-3f) << "at " << quarter << "/4";
    }
    EXPECT_EQ(object->position(), glm::vec3(80.0f, 1.0f, 2.0f));
    EXPECT_FALSE(tween.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Eases, TweenEase, ::testing::ValuesIn(kEases), CaseName());

}  // namespace
