/*
 * Builds the fog as one object with a collider across the way, a mist wall and a long flat cover,
 * so moving that object moves them together.
 */
#include "content/FogPrefab.h"

#include "content/Colours.h"
#include "content/Shapes.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace {
constexpr float kCoverLength = 400.0f;  // beyond the last world
constexpr float kCoverMargin = 60.0f;   // past the walls on each side, over the woods there
}  // namespace

GameObject* FogPrefab::Build(Scene& scene, float halfWidth) {
    // One unit past the wall on each side: a half width of 10 gives 22.
    const float width = 2.0f * halfWidth + 2.0f;
    GameObject* fog = Shapes::Empty(scene, "Fog", nullptr, {0.0f, 0.0f, 18.0f});
    fog->AddComponent<BoxCollider>()->SetSize({width, 4.0f, 1.0f});
    const float cover = width + 2.0f * kCoverMargin;
    Shapes::Solid(scene, "Mist", fog, PrimitiveType::Box, {0.0f, 3.0f, 0.0f}, {cover, 6.0f, 1.0f}, Colours::kFog);
    // Centred half its length ahead, the cover starts at the mist and runs 400 units on in +z.
    Shapes::Solid(scene, "Cover", fog, PrimitiveType::Box, {0.0f, 6.0f, kCoverLength * 0.5f},
                  {cover, 0.2f, kCoverLength}, Colours::kFog);
    return fog;
}
