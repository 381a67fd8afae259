// Euler angles: degrees applied about z, then x, then y; exact read-back of what was set, and a
// round trip through quaternions.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/support/EngineFixture.h"
#include "support/Printers.h"

namespace {

// Difference of two angles in degrees, folded into [0, 180].
float AngleGap(float a, float b) {
    const float gap = std::fmod(std::abs(a - b), 360.0f);
    return std::min(gap, 360.0f - gap);
}

bool SameRotation(glm::quat a, glm::quat b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

struct EulerCase {
    glm::vec3 degrees;
    bool canonical;  // |x| < 90 and nothing folded: the same three angles come back
};

const EulerCase kAngles[] = {
    {{0, 0, 0}, true},     {{0, 0, 180}, true},    {{0, 180, 0}, true},       {{0, 90, 0}, true},
    {{0, 270, 0}, true},   {{30, 45, 60}, true},   {{-45, 170, -120}, true},  {{10, 359, 1}, true},
    {{-89, 10, 20}, true}, {{89, 300, 200}, true}, {{0.5f, 0, 359.5f}, true}, {{45, -720, 45}, true},
    {{90, 30, 0}, true},   {{-90, 30, 0}, true},    // looking straight down or up, no roll
    {{90, 30, 20}, false}, {{-90, 30, 20}, false},  // roll folds into yaw
    {{180, 0, 0}, false},  {{135, 10, 10}, false}, {{400, 0, 0}, true},
};

TEST(CoreEuler, RoundTripThroughQuaternions) {
    for (const EulerCase& c : kAngles) {
        const glm::quat q = EulerToQuat(c.degrees);
        const glm::vec3 back = QuatToEuler(q);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
        }
        EXPECT_TRUE(SameRotation(EulerToQuat(back), q)) << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z
                                                        << " came back as " << back.x << "," << back.y << "," << back.z;
        if (!c.canonical) continue;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LT(AngleGap(back[axis], c.degrees[axis]), 2e-3f)
                << "axis " << axis << " of " << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z;
        }
    }
}

TEST(CoreEuler, AppliedAboutZThenXThenY) {
    struct Turn {
        glm::vec3 degrees;
        glm::vec3 local;
        glm::vec3 world;
    };
    const Turn turns[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw right: forward becomes right
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch 90: forward points down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll 90: right points up
        // Roll first, then yaw: right goes up, and yaw leaves up alone. (Yaw first would give -z.)
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
        // Pitch first, then yaw: forward goes down and stays down.
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
    };
    for (const Turn& turn : turns) {
        const glm::vec3 world = EulerToQuat(turn.degrees) * turn.local;
        EXPECT_NEAR(glm::distance(world, turn.world), 0.0f, 1e-5f)
            << turn.degrees.x << "," << turn.degrees.y << "," << turn.degrees.z;
    }
}

using CoreEulerOnObjects = EngineFixture;

TEST_F(CoreEulerOnObjects, AnglesSetAreReadBackExactly) {
    GameObject* root = Object("Root");
    GameObject* child = Object("Child", root);
    const glm::vec3 set[] = {{0, 0, 180}, {0, 180, 0}, {90, 0, 0}, {-30, 370, 45}, {12.5f, 0.1f, 359.9f}};
    for (glm::vec3 degrees : set) {
        root->SetLocalEulerAngles(degrees);
        EXPECT_EQ(root->localEulerAngles(), degrees);
        EXPECT_EQ(root->eulerAngles(), degrees) << "a root's world angles are its local ones";
        child->SetLocalEulerAngles(degrees);
        EXPECT_EQ(child->localEulerAngles(), degrees);
        root->SetEulerAngles(degrees);
        EXPECT_EQ(root->eulerAngles(), degrees);
    }

    // Turned another way, the angles are read off the rotation.
    root->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    const glm::vec3 read = root->localEulerAngles();
    EXPECT_NEAR(read.x, 0.0f, 1e-3f);
    EXPECT_NEAR(read.y, 90.0f, 1e-3f);
    EXPECT_NEAR(read.z, 0.0f, 1e-3f);

    // A child's world angles combine its parent's turn.
    root->SetLocalEulerAngles({0, 90, 0});
    child->SetLocalEulerAngles({0, 45, 0});
    EXPECT_NEAR(child->eulerAngles().y, 135.0f, 1e-3f);
    child->SetEulerAngles({0, 10, 0});
    EXPECT_NEAR(AngleGap(child->localEulerAngles().y, -80.0f), 0.0f, 1e-3f);
}

}  // namespace
