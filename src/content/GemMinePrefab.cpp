/*
 * Assembles a mine from primitive shapes under one root, which carries the only collider added
 * here, and returns that root to the caller.
 */
#include "content/GemMinePrefab.h"

#include "content/Colours.h"
#include "content/Shapes.h"
#include "platform/core/Scene.h"
#include "platform/physics/SphereCollider.h"

GameObject* GemMinePrefab::Build(Scene& scene, GameObject* parent, std::string name, glm::vec3 localPosition) {
    GameObject* mine = Shapes::Empty(scene, std::move(name), parent, localPosition);
    mine->AddComponent<SphereCollider>()->SetRadius(0.8f);
    Shapes::Solid(scene, "Rock", mine, PrimitiveType::Sphere, {0.0f, 0.4f, 0.0f}, {1.8f, 1.0f, 1.6f}, Colours::kRock);
    // Offsets are box centres local to the mine: the first crystal, 0.6 high at y 1.0, spans 0.7
    // to 1.3.
    const glm::vec3 crystals[] = {{-0.3f, 1.0f, 0.1f}, {0.35f, 0.9f, -0.2f}, {0.05f, 1.2f, 0.3f}};
    for (const glm::vec3& at : crystals) {
        Shapes::Solid(scene, "Crystal", mine, PrimitiveType::Box, at, {0.2f, 0.6f, 0.2f}, Colours::kGem);
    }
    return mine;
}
