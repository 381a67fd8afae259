#include "content/FogPrefab.h"

#include "content/Colours.h"
#include "content/Shapes.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace {
constexpr float kMistMargin = 60.0f;  // past the walls on each side, over the woods there
// Low and thin enough that from the camera behind the hero the land beyond stays in sight: an
// opaque sheet there would fill the top of a tall screen with grey.
constexpr float kMistHeight = 1.6f;
constexpr float kMistDepth = 5.0f;
}  // namespace

GameObject* FogPrefab::Build(Scene& scene, float halfWidth) {
    const float width = 2.0f * halfWidth + 2.0f;
    GameObject* fog = Shapes::Empty(scene, "Fog", nullptr, {0.0f, 0.0f, 18.0f});
    fog->AddComponent<BoxCollider>()->SetSize({width, 4.0f, 1.0f});
    Shapes::Solid(scene, "Mist", fog, PrimitiveType::Box, {0.0f, kMistHeight * 0.5f, kMistDepth * 0.5f},
                  {width + 2.0f * kMistMargin, kMistHeight, kMistDepth}, Colours::kFog);
    return fog;
}
