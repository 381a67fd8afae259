// A zombie carries RenderBounds so that the renderer skips him whole when he is out of view. Every
// corner of every shape he draws, in every pose, must lie inside them, or he would lose limbs or
// his head at the edge of the screen.

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "content/ZombiePrefab.h"
#include "platform/Engine.h"
#include "platform/backend/gl/PrimitiveMesh.h"
#include "platform/backend/gl/RigPose.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBounds.h"
#include "support/Printers.h"

namespace {

struct PoseCase {
    const char* name;
    const char* state;
    float normalizedTime;
};

void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }

class ZombieBounds : public testing::TestWithParam<PoseCase> {
protected:
    Engine engine;
    Scene& scene = engine.scenes().active();
};

// As the renderer draws a posed rig: each bone's bend between its rotation and its scale.
void ExpectInside(const GameObject& object, const glm::mat4& parentDraw, const RigPose& pose,
                  const RenderBounds& bounds) {
    const glm::mat4 draw = parentDraw * glm::translate(glm::mat4(1.0f), object.localPosition()) *
                           glm::mat4_cast(object.localRotation()) * pose.BoneBend(object.name(), object.localScale()) *
                           glm::scale(glm::mat4(1.0f), object.localScale());
    if (const auto* renderer = object.GetComponent<MeshRenderer>()) {
        const PrimitiveMesh mesh = PrimitiveMesh::Build(renderer->primitive);
        for (int i = 0; i < mesh.vertexCount(); ++i) {
            const float* v = &mesh.vertices[static_cast<size_t>(i) * PrimitiveMesh::kFloatsPerVertex];
            const glm::vec3 corner(draw * glm::vec4(v[0], v[1], v[2], 1.0f));
            EXPECT_LE(glm::length(corner - bounds.centre), bounds.radius)
                << object.name() << " at " << testing::PrintToString(corner);
        }
    }
    for (int i = 0; i < object.childCount(); ++i) ExpectInside(*object.GetChild(i), draw, pose, bounds);
}

TEST_P(ZombieBounds, HoldEveryPartHeDraws) {
    const GameObject* zombie = ZombiePrefab::Build(scene, nullptr, 0, glm::vec3(0.0f));
    const auto* bounds = zombie->GetComponent<RenderBounds>();
    ASSERT_NE(bounds, nullptr);
    const RigPose pose =
        RigPose::FromState(GetParam().state, GetParam().normalizedTime, false, false, false, false, false, false);
    // In the zombie's own frame, where the bounds are given.
    for (int i = 0; i < zombie->childCount(); ++i) ExpectInside(*zombie->GetChild(i), pose.RootBend(), pose, *bounds);
}

INSTANTIATE_TEST_SUITE_P(Poses, ZombieBounds,
                         testing::Values(PoseCase{"Standing", "Idle", 0.0f}, PoseCase{"MidStride", "Run", 0.25f},
                                         PoseCase{"Clawing", "Attack", 0.25f}, PoseCase{"Falling", "Dead", 0.5f},
                                         PoseCase{"LyingDead", "Dead", 1.0f}),
                         [](const testing::TestParamInfo<PoseCase>& param) { return std::string(param.param.name); });

}  // namespace
