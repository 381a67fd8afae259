#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <string>
#include <tuple>

#include "platform/backend/gl/PrimitiveMesh.h"
#include "support/Printers.h"

void PrintTo(PrimitiveMesh::Detail detail, std::ostream* os) {
    *os << (detail == PrimitiveMesh::Detail::Fine ? "Fine" : "Coarse");
}

namespace {

struct ShapeCase {
    PrimitiveType shape;
    const char* name;
    glm::vec3 halfExtent;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

const ShapeCase kShapes[] = {
    {PrimitiveType::Box, "Box", {0.5f, 0.5f, 0.5f}},         {PrimitiveType::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}},
    {PrimitiveType::Capsule, "Capsule", {0.5f, 1.0f, 0.5f}}, {PrimitiveType::Cylinder, "Cylinder", {0.5f, 1.0f, 0.5f}},
    {PrimitiveType::Plane, "Plane", {0.5f, 0.0f, 0.5f}},     {PrimitiveType::Cone, "Cone", {0.5f, 0.5f, 0.5f}},
    {PrimitiveType::Rock, "Rock", {0.5f, 0.5f, 0.5f}},
};

using Detail = PrimitiveMesh::Detail;

class PrimitiveShapes : public testing::TestWithParam<std::tuple<ShapeCase, Detail>> {
protected:
    const ShapeCase& shape() const { return std::get<0>(GetParam()); }
    PrimitiveMesh Build() const { return PrimitiveMesh::Build(shape().shape, std::get<1>(GetParam())); }
};

glm::vec3 Position(const PrimitiveMesh& mesh, uint16_t index) {
    const float* v = &mesh.vertices[static_cast<size_t>(index) * PrimitiveMesh::kFloatsPerVertex];
    return {v[0], v[1], v[2]};
}

glm::vec3 Normal(const PrimitiveMesh& mesh, uint16_t index) {
    const float* v = &mesh.vertices[static_cast<size_t>(index) * PrimitiveMesh::kFloatsPerVertex + 3];
    return {v[0], v[1], v[2]};
}

// The renderer culls by winding: a triangle turned the wrong way vanishes from the screen; and a
// collapsed one shows nothing but still costs the rasteriser.
TEST_P(PrimitiveShapes, EveryTriangleFacesOutward) {
    const PrimitiveMesh mesh = Build();
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 a = Position(mesh, mesh.indices[i]), b = Position(mesh, mesh.indices[i + 1]),
                        c = Position(mesh, mesh.indices[i + 2]);
        const glm::vec3 cross = glm::cross(b - a, c - a);
        EXPECT_GT(glm::length(cross), 1e-5f) << "triangle " << i / 3 << " is collapsed";
        const glm::vec3 outward = shape().shape == PrimitiveType::Plane ? glm::vec3(0, 1, 0) : (a + b + c) / 3.0f;
        EXPECT_GT(glm::dot(cross, outward), 0.0f) << "triangle " << i / 3;
    }
}

TEST_P(PrimitiveShapes, FitsItsSizeAndBound) {
    const ShapeCase& c = shape();
    const PrimitiveMesh mesh = Build();
    glm::vec3 low(1e9f), high(-1e9f);
    for (int i = 0; i < mesh.vertexCount(); ++i) {
        const glm::vec3 p = Position(mesh, static_cast<uint16_t>(i));
        low = glm::min(low, p);
        high = glm::max(high, p);
        EXPECT_LE(glm::length(p), PrimitiveMesh::BoundingRadius(c.shape) + 1e-4f);
        EXPECT_NEAR(glm::length(Normal(mesh, static_cast<uint16_t>(i))), 1.0f, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(high[axis], c.halfExtent[axis], 0.02f) << "axis " << axis;
        EXPECT_NEAR(low[axis], -c.halfExtent[axis], 0.02f) << "axis " << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveShapes,
                         testing::Combine(testing::ValuesIn(kShapes), testing::Values(Detail::Fine, Detail::Coarse)),
                         [](const testing::TestParamInfo<std::tuple<ShapeCase, Detail>>& param) {
                             return std::string(std::get<0>(param.param).name) +
                                    (std::get<1>(param.param) == Detail::Fine ? "Fine" : "Coarse");
                         });

class PrimitiveCuts : public testing::TestWithParam<ShapeCase> {};

// The coarse cut is there to save triangles on the round shapes; the others have one form.
TEST_P(PrimitiveCuts, CoarseCutsOnlyTheRoundShapes) {
    const PrimitiveType type = GetParam().shape;
    const size_t fine = PrimitiveMesh::Build(type, Detail::Fine).indices.size();
    const size_t coarse = PrimitiveMesh::Build(type, Detail::Coarse).indices.size();
    const bool round =
        type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder;
    if (round) {
        EXPECT_LT(coarse, fine);
    } else {
        EXPECT_EQ(coarse, fine);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveCuts, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<ShapeCase>& param) { return std::string(param.param.name); });

}  // namespace
