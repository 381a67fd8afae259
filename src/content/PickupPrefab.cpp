/*
 * Builds one coin or gem as a solid shape; the kind sets its name, shape, scale and colour, and
 * only a collectable one gets the pickup script.
 */
#include "content/PickupPrefab.h"

#include "content/Colours.h"
#include "content/Shapes.h"
#include "game/world/MoneyScript.h"
#include "platform/core/Scene.h"

GameObject* PickupPrefab::Build(Scene& scene, GameObject* parent, Kind kind, glm::vec3 localPosition,
                                bool collectable) {
    GameObject* pickup = kind == Kind::Coin ? Shapes::Solid(scene, "Money", parent, PrimitiveType::Cylinder,
                                                            localPosition, {0.35f, 0.05f, 0.35f}, Colours::kCoin)
                                            : Shapes::Solid(scene, "Gem", parent, PrimitiveType::Sphere, localPosition,
                                                            {0.3f, 0.4f, 0.3f}, Colours::kGem);
    // Without the script the result is a bare shape, given no behaviour here.
    if (collectable) pickup->AddComponent<MoneyScript>();
    return pickup;
}
