/*
 * Puts together one reward pile: a pad, a spiral heap of collectable pickups behind it and a
 * captioned sign. The three holders are created in the order in which the rules look them up as
 * children, so a new part belongs after them.
 */
#include "content/RewardPilePrefab.h"

#include <cmath>
#include <string>

#include "content/Colours.h"
#include "content/LabelPrefab.h"
#include "content/PadPrefab.h"
#include "content/PickupPrefab.h"
#include "content/Shapes.h"
#include "content/UiKit.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kGoldenAngle = 2.39996323f;  // radians; spreads the heap evenly
constexpr glm::vec3 kHeapOffset{0.0f, 0.0f, 2.2f};
}  // namespace

GameObject* RewardPilePrefab::Build(Scene& scene, GameObject* parent, int index, glm::vec3 position,
                                    const MapData::RewardPile& pile) {
    GameObject* root = Shapes::Empty(scene, "RewardPile" + std::to_string(index), parent);
    // Set in world space once the parent is known, so the parent's own offset does not shift the
    // pile.
    root->SetPosition(position);
    GameObject* holder = Shapes::Empty(scene, "PadHolder", root);
    PadPrefab::Reward(scene, "RewardPad", holder, {}, "Reward", "chest");

    GameObject* pickups = Shapes::Empty(scene, "Pickups", root, kHeapOffset);
    const auto kind = pile.money ? PickupPrefab::Kind::Coin : PickupPrefab::Kind::Gem;
    const float radius = 0.12f * std::sqrt(static_cast<float>(pile.count));
    for (int i = 0; i < pile.count; ++i) {
        // The square root gives each pickup an equal share of ground, so the heap is no denser in
        // the middle. Height falls outwards: with 25 pickups the radius is 0.6, the first lies at
        // 0.41 and the last, at r 0.588, at about 0.057. A count of 0 leaves "Pickups" empty but
        // still in its place.
        const float r = 0.12f * std::sqrt(static_cast<float>(i));
        const float angle = kGoldenAngle * static_cast<float>(i);
        const float height = 0.05f + (radius - r) * 0.6f;
        PickupPrefab::Build(scene, pickups, kind, {r * std::cos(angle), height, r * std::sin(angle)}, true);
    }

    // The sign stands beside the pad, clear of the heap behind it, its caption above a hero's head.
    GameObject* sign = Shapes::Empty(scene, "Sign", root, {1.9f, 0.0f, 0.2f});
    Shapes::Solid(scene, "Post", sign, PrimitiveType::Box, {0.0f, 1.1f, 0.0f}, {0.1f, 2.2f, 0.1f}, Colours::kWood);
    Text* caption = LabelPrefab::WorldText(scene, "Caption", sign, {0.0f, 2.5f, 0.0f},
                                           pile.money ? "FREE CASH" : "FREE GEMS", 0.5f, LabelPrefab::Facing::Camera);
    caption->rectTransform()->sizeDelta.x = 360.0f;
    UiKit::Translated(caption);
    return root;
}
