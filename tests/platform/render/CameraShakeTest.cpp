/*
 * Tests how far CameraShake moves its offset and for how long, by running engine frames and
 * reading the offset between them. Shakes are random, so the tests check bounds on the largest
 * shift instead of exact positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>

#include "platform/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/CameraShake.h"

namespace {

constexpr double kFrame = 0.125;  // binary-exact frames

class CameraShakeTest : public ::testing::Test {
protected:
    Engine engine;
    CameraShake* shake = engine.scenes().active().CreateObject("Camera")->AddComponent<CameraShake>();

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }
    // The largest shift over the next `count` frames.
    float Largest(int count) {
        float largest = 0.0f;
        for (int i = 0; i < count; ++i) {
            // Reads the offset before running the frame, so the result of the last frame is left
            // out. Each step is 0.03125 s, so 8 steps cover 0.25 s.
            largest = std::max(largest, glm::length(shake->offset()));
            engine.Frame(kFrame / 4.0);
        }
        return largest;
    }
};

TEST_F(CameraShakeTest, StillUntilShakenAndStillAgainAfterItsTime) {
    Frames(1);
    EXPECT_EQ(shake->offset(), glm::vec3(0.0f));
    shake->Shake(0.3f, 0.5f);
    EXPECT_GT(Largest(8), 0.05f);  // the first 0.25 s
    EXPECT_LE(Largest(8), 0.3f);
    Frames(1);
    EXPECT_EQ(shake->offset(), glm::vec3(0.0f));
}

TEST_F(CameraShakeTest, AWeakShakeDoesNotCutAStrongOneShort) {
    Frames(1);
    shake->Shake(1.0f, 1.0f);
    shake->Shake(0.01f, 1.0f);
    EXPECT_GT(Largest(8), 0.3f);
}

TEST_F(CameraShakeTest, AFrozenGameDoesNotShake) {
    Frames(1);
    shake->Shake(0.3f, 0.5f);
    engine.Frame(kFrame / 8.0);
    const glm::vec3 frozenAt = shake->offset();
    Time::SetTimeScale(0.0f);
    Frames(10);
    // The ten frames add up to 1.25 s, longer than the 0.5 s shake. Had it run on unscaled time,
    // the offset would be back at zero by now.
    EXPECT_EQ(shake->offset(), frozenAt);
    Time::SetTimeScale(1.0f);
}

}  // namespace
