// The hero steered with WASD and the arrow keys, and the joystick taking over while a finger is down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroFixture.h"
#include "platform/prefs/Prefs.h"

namespace {

using hero_test::HeroFixture;

// Steers the hero with scripted keys and measures how far he gets. Each test starts from a scene
// already loaded with a stored speed of 5, sets keys or a finger, runs a frame so that the input
// is read, and then compares positions before and after 50 steps. The table covers single keys,
// pairs and cancelling keys; the two tests after it cover letting go and the change between finger
// and keys.
constexpr float kSpeed = 5.0f;
constexpr int kSteps = 50;
constexpr float kDiagonal = 0.70710678f;

class KeyboardSteering : public HeroFixture {
protected:
    // The speed goes into the prefs before `Load`, because the hero picks up his stored upgrades
    // when the scene starts.
    void SetUp() override {
        HeroFixture::SetUp();
        Prefs::SetFloat("Speed", kSpeed);
        Load();
    }
    /// Ground-plane walk over `kSteps` steps, in units.
    glm::vec3 Walk() {
        const glm::vec3 from = heroPosition();
        Steps(kSteps);
        return heroPosition() - from;
    }
};

struct KeysCase {
    const char* name;
    std::vector<KeyCode> keys;
    // Unit length or zero, so a diagonal is no faster: W with D gives about 3.54 units on each
    // axis, still 5 in all.
    glm::vec3 direction;  // expected walk in the ground plane; zero: stands
};

void PrintTo(const KeysCase& c, std::ostream* out) { *out << c.name; }

class HeldKeys : public KeyboardSteering, public testing::WithParamInterface<KeysCase> {};

TEST_P(HeldKeys, WalkAtFullSpeedInTheirDirection) {
    for (KeyCode key : GetParam().keys) input.HoldKey(key);
    // Lets the keys be read first, so that all 50 measured steps are walking steps.
    Frame();
    const glm::vec3 walked = Walk();
    // For a unit direction this is 5 * 50 * 0.02 = 5 units.
    const glm::vec3 expected = GetParam().direction * kSpeed * static_cast<float>(kSteps) * 0.02f;
    EXPECT_NEAR(walked.x, expected.x, 1e-3f);
    EXPECT_NEAR(walked.z, expected.z, 1e-3f);
    EXPECT_EQ(PlayerController::isMoving, GetParam().direction != glm::vec3(0.0f));
    EXPECT_EQ(Leg("Stop"), GetParam().direction == glm::vec3(0.0f));
    EXPECT_FALSE(hud.joystick->activeSelf()) << "keys show no joystick";
}

// Opposite keys cancel before the direction is scaled: W, S and D together walk right at full
// speed. A with the left arrow counts as one direction, not as double speed.
INSTANTIATE_TEST_SUITE_P(
    Keys, HeldKeys,
    testing::Values(KeysCase{"W", {KeyCode::W}, {0, 0, 1}}, KeysCase{"S", {KeyCode::S}, {0, 0, -1}},
                    KeysCase{"A", {KeyCode::A}, {-1, 0, 0}}, KeysCase{"D", {KeyCode::D}, {1, 0, 0}},
                    KeysCase{"UpArrow", {KeyCode::UpArrow}, {0, 0, 1}},
                    KeysCase{"LeftArrow", {KeyCode::LeftArrow}, {-1, 0, 0}},
                    KeysCase{"WAndD", {KeyCode::W, KeyCode::D}, {kDiagonal, 0, kDiagonal}},
                    KeysCase{
                        "DownAndLeftArrows", {KeyCode::DownArrow, KeyCode::LeftArrow}, {-kDiagonal, 0, -kDiagonal}},
                    KeysCase{"AAndLeftArrow", {KeyCode::A, KeyCode::LeftArrow}, {-1, 0, 0}},
                    KeysCase{"WAndS", {KeyCode::W, KeyCode::S}, {0, 0, 0}},
                    KeysCase{"WAndSAndD", {KeyCode::W, KeyCode::S, KeyCode::D}, {1, 0, 0}},
                    KeysCase{"UnrelatedKey", {KeyCode::Q}, {0, 0, 0}}),
    [](const testing::TestParamInfo<KeysCase>& test) { return std::string(test.param.name); });

TEST_F(KeyboardSteering, ReleasedKeysStopTheHero) {
    input.HoldKey(KeyCode::D);
    Frame();
    Steps(5);
    input.ReleaseKey(KeyCode::D);
    // Two frames pass before the check, so that a step still acting on the held key is not
    // measured.
    Frame();
    Frame();
    EXPECT_FALSE(PlayerController::isMoving);
    EXPECT_NEAR(glm::length(Walk()), 0.0f, 1e-5f);
}

TEST_F(KeyboardSteering, AFingerTakesOverWhileItIsDown) {
    // A drag long ago must not come back as the keys' direction either.
    input.Press(540.0f, 900.0f);
    Frame();
    input.Drag(540.0f, 800.0f);
    Frame();
    input.Release();
    Frame();

    // D stays held from here to the end, so the finger and the keys compete without another key
    // press.
    input.HoldKey(KeyCode::D);
    Frame();
    EXPECT_GT(Walk().x, 1.0f);

    input.Press(540.0f, 900.0f);
    Frame();
    // Upwards on the screen is +z in the world, at right angles to D's +x, so the two axes tell
    // which input steers.
    input.Drag(540.0f, 1000.0f);
    Frame();
    glm::vec3 walked = Walk();
    EXPECT_NEAR(walked.x, 0.0f, 1e-3f) << "the finger steers, not the held D";
    EXPECT_GT(walked.z, 1.0f);

    input.Release();
    Frame();
    Frame();
    walked = Walk();
    EXPECT_GT(walked.x, 1.0f) << "the keys steer again";
    EXPECT_NEAR(walked.z, 0.0f, 1e-3f);
}

}  // namespace
