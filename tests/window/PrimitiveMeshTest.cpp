#include <gtest/gtest.h>
#include <cmath>
#include <glm/glm.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <tuple>

#include "platform/backend/gl/PrimitiveMesh.h"
#include "support/Printers.h"

const char* NameOf(PrimitiveMesh::Detail detail) {
    constexpr const char* kNames[] = {"Fine", "Medium", "Coarse", "Tiny"};
    return kNames[static_cast<size_t>(detail)];
}

void PrintTo(PrimitiveMesh::Detail detail, std::ostream* os) { *os << NameOf(detail); }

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
    // The coarsest cut, a hexagon round, falls short of the circle by a thirteenth across its
    // flats: under a pixel at the sizes it is drawn at.
    const float slack = std::get<1>(GetParam()) == Detail::Coarse ? 0.07f : 0.02f;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(high[axis], c.halfExtent[axis], slack) << "axis " << axis;
        EXPECT_NEAR(low[axis], -c.halfExtent[axis], slack) << "axis " << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveShapes,
                         testing::Combine(testing::ValuesIn(kShapes),
                                          testing::Values(Detail::Fine, Detail::Medium, Detail::Coarse, Detail::Tiny)),
                         [](const testing::TestParamInfo<std::tuple<ShapeCase, Detail>>& param) {
                             return std::string(std::get<0>(param.param).name) + NameOf(std::get<1>(param.param));
                         });

class PrimitiveCuts : public testing::TestWithParam<ShapeCase> {};

// The coarser cuts are there to save triangles on the round shapes; the others have one form.
TEST_P(PrimitiveCuts, CoarserCutsOnlyTheRoundShapes) {
    const PrimitiveType type = GetParam().shape;
    const size_t fine = PrimitiveMesh::Build(type, Detail::Fine).indices.size();
    const size_t medium = PrimitiveMesh::Build(type, Detail::Medium).indices.size();
    const size_t coarse = PrimitiveMesh::Build(type, Detail::Coarse).indices.size();
    const size_t tiny = PrimitiveMesh::Build(type, Detail::Tiny).indices.size();
    const bool round =
        type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder;
    if (round) {
        EXPECT_LT(medium, fine);
        EXPECT_LT(coarse, medium);
        EXPECT_LT(tiny, coarse);
    } else {
        EXPECT_EQ(medium, fine);
        EXPECT_EQ(coarse, fine);
        EXPECT_EQ(tiny, fine);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveCuts, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<ShapeCase>& param) { return std::string(param.param.name); });

// A sphere drawn `radius` pixels across with the cut chosen for it: its outline, the polygon of
// its equator, strays less than a pixel from the circle up to where the finest cut is needed.
class CutForSize : public testing::TestWithParam<float> {};

TEST_P(CutForSize, OutlineStraysUnderAPixel) {
    const float radius = GetParam();
    const PrimitiveMesh mesh =
        PrimitiveMesh::Build(PrimitiveType::Sphere, PrimitiveMesh::DetailFor(PrimitiveType::Sphere, radius));
    int equator = 0;
    for (int i = 0; i < mesh.vertexCount(); ++i)
        equator += std::abs(Position(mesh, static_cast<uint16_t>(i)).y) < 1e-5f;
    ASSERT_GT(equator, 2);
    // A polygon of n corners on the circle comes nearest the centre halfway along a side.
    const float stray = radius * (1.0f - std::cos(std::numbers::pi_v<float> / static_cast<float>(equator)));
    EXPECT_LT(stray, 1.0f) << equator << " corners";
}

// Only round shapes come in cuts: any other drawn as if it had them would be split over several
// draws, and the planes, drawn last in the scene's order, would fall among the solids.
TEST(CutForSize, SmallRoundShapesTakeCoarserCuts) {
    for (PrimitiveType round : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(round));
        EXPECT_EQ(PrimitiveMesh::DetailFor(round, 2.0f), Detail::Tiny);
        EXPECT_EQ(PrimitiveMesh::DetailFor(round, 5.0f), Detail::Coarse);
        EXPECT_EQ(PrimitiveMesh::DetailFor(round, 10.0f), Detail::Medium);
        EXPECT_EQ(PrimitiveMesh::DetailFor(round, 40.0f), Detail::Fine);
    }
    for (PrimitiveType other : {PrimitiveType::Box, PrimitiveType::Plane, PrimitiveType::Cone, PrimitiveType::Rock}) {
        EXPECT_EQ(PrimitiveMesh::DetailFor(other, 3.0f), Detail::Fine) << "shape " << static_cast<int>(other);
    }
}

INSTANTIATE_TEST_SUITE_P(Radii, CutForSize,
                         testing::Values(0.5f, 3.0f, 3.5f, 4.0f, 7.0f, 7.5f, 12.0f, 13.0f, 14.0f, 20.0f, 29.0f),
                         [](const testing::TestParamInfo<float>& param) {
                             std::ostringstream words;
                             words << "radius " << param.param;
                             return NameFromWords(words.str());
                         });

}  // namespace
