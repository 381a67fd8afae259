/*
 * Checks that a renderer keeps a material of its own, and how a material answers for a colour it
 * was never given. Each test gets a fresh engine from the fixture and adds its objects to the
 * active scene. The ownership test writes a colour through one handle and reads it back through
 * the others to see which of them moved.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "support/Printers.h"

namespace {

const glm::vec4 kRed(1, 0, 0, 1);
const glm::vec4 kBlue(0, 0, 1, 1);
const glm::vec4 kGreen(0, 1, 0, 1);

class MeshRendererTest : public ::testing::Test {
protected:
    Engine engine;
    // Refers into engine, so engine has to stay declared above it and be built first.
    Scene& scene = engine.scenes().active();
};

TEST_F(MeshRendererTest, EachRendererOwnsItsMaterial) {
    Material wall("Wall");
    wall.SetColor(Material::kBaseColor, kRed);
    MeshRenderer* left = scene.CreateObject("Left")->AddComponent<MeshRenderer>(PrimitiveType::Box, wall);
    MeshRenderer* right = scene.CreateObject("Right")->AddComponent<MeshRenderer>(PrimitiveType::Box, wall);

    // With a shared material this write would turn right or wall blue as well.
    left->material().SetColor(Material::kBaseColor, kBlue);
    EXPECT_EQ(left->material().GetColor(Material::kBaseColor), kBlue);
    EXPECT_EQ(right->material().GetColor(Material::kBaseColor), kRed);
    EXPECT_EQ(wall.GetColor(Material::kBaseColor), kRed);

    // A copied object's renderer gets a copy of the material, not a share of it.
    GameObject* copy = scene.Instantiate(left->gameObject());
    MeshRenderer* copied = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(copied, nullptr);
    // Blue, not the red of wall: the copy starts from the state left has at that moment.
    EXPECT_EQ(copied->material().GetColor(Material::kBaseColor), kBlue);
    copied->material().SetColor(Material::kBaseColor, kGreen);
    EXPECT_EQ(left->material().GetColor(Material::kBaseColor), kBlue);
    EXPECT_EQ(copied->material().name, "Wall");
}

TEST_F(MeshRendererTest, MissingColourReadsTransparentBlack) {
    Material material;
    EXPECT_FALSE(material.HasColor("_EmissionColor"));
    EXPECT_EQ(material.GetColor("_EmissionColor"), glm::vec4(0.0f));
    material.SetColor("_EmissionColor", kRed);
    // The second write to a name replaces the first.
    material.SetColor("_EmissionColor", kGreen);
    EXPECT_TRUE(material.HasColor("_EmissionColor"));
    EXPECT_EQ(material.GetColor("_EmissionColor"), kGreen);
    EXPECT_FALSE(material.HasColor(Material::kBaseColor));
}

}  // namespace
