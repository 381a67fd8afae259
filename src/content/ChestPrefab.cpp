/*
 * Builds the chest as nested objects with a cloth on top and a spiral heap of coins on the cloth.
 */
#include "content/ChestPrefab.h"

#include <cmath>

#include "content/Colours.h"
#include "content/PickupPrefab.h"
#include "content/Shapes.h"
#include "platform/core/Scene.h"

GameObject* ChestPrefab::Build(Scene& scene, GameObject* templates) {
    GameObject* chest = Shapes::Empty(scene, "Chest", templates);
    GameObject* body = Shapes::Empty(scene, "Body", chest);
    GameObject* frame = Shapes::Empty(scene, "Frame", body);
    Shapes::Solid(scene, "Walls", frame, PrimitiveType::Box, {0.0f, 0.35f, 0.0f}, {1.2f, 0.7f, 0.8f}, Colours::kWood);
    GameObject* inside = Shapes::Empty(scene, "Inside", frame, {0.0f, 0.7f, 0.0f});
    GameObject* tray = Shapes::Empty(scene, "Tray", inside);
    Shapes::Solid(scene, "Cloth", tray, PrimitiveType::Box, {}, {1.1f, 0.02f, 0.7f}, {0.7f, 0.1f, 0.1f, 1.0f});
    GameObject* coins = Shapes::Empty(scene, "Coins", tray);
    for (int i = 0; i < kCoins; ++i) {
        // Each coin turns about 137.5 degrees past the one before, while its distance grows with
        // the root of its index: coin 4 lies 0.16 from the middle and coin 19 about 0.35, just
        // within half the cloth's depth of 0.35.
        const float angle = 2.39996323f * static_cast<float>(i);
        const float r = 0.08f * std::sqrt(static_cast<float>(i));
        // The heights repeat every four coins (0.05, 0.08, 0.11, 0.14), so neighbours in the heap
        // do not lie in one plane.
        PickupPrefab::Build(scene, coins, PickupPrefab::Kind::Coin,
                            {r * std::cos(angle), 0.05f + 0.03f * static_cast<float>(i % 4), r * std::sin(angle)},
                            true);
    }
    return chest;
}
