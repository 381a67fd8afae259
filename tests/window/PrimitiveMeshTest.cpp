#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <string>

#include "platform/backend/gl/PrimitiveMesh.h"
#include "support/Printers.h"

namespace {

struct ShapeCase {
    PrimitiveType shape;
    const char* name;
    glm::vec3 halfExtent;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class PrimitiveShapes : public testing::TestWithParam<ShapeCase> {};

glm::vec3 Position(const PrimitiveMesh& mesh, uint16_t index) {
    const float* v = &mesh.vertices[static_cast<size_t>(index) * PrimitiveMesh::kFloatsPerVertex];
    return {v[0], v[1], v[2]};
}

glm::vec3 Normal(const PrimitiveMesh& mesh, uint16_t index) {
    const float* v = &mesh.vertices[static_cast<size_t>(index) * PrimitiveMesh::kFloatsPerVertex + 3];
    return {v[0], v[1], v[2]};
}

// The renderer culls by winding: a triangle turned the wrong way vanishes from the screen.
TEST_P(PrimitiveShapes, EveryTriangleFacesOutward) {
    const PrimitiveMesh mesh = PrimitiveMesh::Build(GetParam().shape);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    int faces = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 a = Position(mesh, mesh.indices[i]), b = Position(mesh, mesh.indices[i + 1]),
                        c = Position(mesh, mesh.indices[i + 2]);
        const glm::vec3 cross = glm::cross(b - a, c - a);
        if (glm::length(cross) < 1e-7f) continue;  // the collapsed triangles at a sphere's poles
        const glm::vec3 outward = GetParam().shape == PrimitiveType::Plane ? glm::vec3(0, 1, 0) : (a + b + c) / 3.0f;
        EXPECT_GT(glm::dot(cross, outward), 0.0f) << "triangle " << i / 3;
        ++faces;
    }
    EXPECT_GT(faces, 0);
}

TEST_P(PrimitiveShapes, FitsItsSizeAndBound) {
    const ShapeCase& c = GetParam();
    const PrimitiveMesh mesh = PrimitiveMesh::Build(c.shape);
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
                         testing::Values(ShapeCase{PrimitiveType::Box, "Box", {0.5f, 0.5f, 0.5f}},
                                         ShapeCase{PrimitiveType::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}},
                                         ShapeCase{PrimitiveType::Capsule, "Capsule", {0.5f, 1.0f, 0.5f}},
                                         ShapeCase{PrimitiveType::Cylinder, "Cylinder", {0.5f, 1.0f, 0.5f}},
                                         ShapeCase{PrimitiveType::Plane, "Plane", {0.5f, 0.0f, 0.5f}},
                                         ShapeCase{PrimitiveType::Cone, "Cone", {0.5f, 0.5f, 0.5f}},
                                         ShapeCase{PrimitiveType::Rock, "Rock", {0.5f, 0.5f, 0.5f}}),
                         [](const testing::TestParamInfo<ShapeCase>& param) { return std::string(param.param.name); });

}  // namespace
