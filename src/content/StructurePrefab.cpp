#include "content/StructurePrefab.h"

#include <algorithm>
#include <cmath>

#include "content/Colours.h"
#include "content/Shapes.h"
#include "game/shared/Layers.h"
#include "platform/core/Scene.h"

namespace {

constexpr glm::vec4 kCapStone{0.52f, 0.50f, 0.47f, 1.0f};
constexpr float kCapHeight = 0.12f;
constexpr float kMerlonHeight = 0.3f;
constexpr float kMerlonWidth = 0.45f;

// A coping along the top of a wall and merlons on it. The wall's box carries its size as scale,
// so each piece is given in world units divided by it.
void Battlements(Scene& scene, GameObject* wall, glm::vec3 size) {
    const auto local = [size](glm::vec3 world) { return world / size; };
    Shapes::Solid(scene, "Coping", wall, PrimitiveType::Box, local({0.0f, size.y * 0.5f + kCapHeight * 0.5f, 0.0f}),
                  local({size.x + 0.1f, kCapHeight, size.z + 0.14f}), kCapStone);
    const int merlons = std::max(1, static_cast<int>(size.x / (2.0f * kMerlonWidth)));
    const float pitch = size.x / static_cast<float>(merlons);
    for (int i = 0; i < merlons; ++i) {
        const float x = -size.x * 0.5f + pitch * (static_cast<float>(i) + 0.5f);
        Shapes::Solid(scene, "Merlon", wall, PrimitiveType::Box,
                      local({x, size.y * 0.5f + kCapHeight + kMerlonHeight * 0.5f, 0.0f}),
                      local({kMerlonWidth, kMerlonHeight, size.z}), Colours::kWall);
    }
}

}  // namespace

GameObject* StructurePrefab::Build(Scene& scene, GameObject* group, const MapData::Structure& structure) {
    const bool gate = structure.isGateLeaf();
    // A gate leaf's visible copy becomes its child and takes the leaf's scale once more, so the
    // leaf is scaled by the square root of the size it should show. Its box collider, sized by
    // that scale, stays one unit long (gate leaves are one unit long) and a little thicker.
    const glm::vec3 scale = gate ? glm::sqrt(structure.size) : structure.size;
    GameObject* piece = Shapes::Solid(scene, structure.name, group, PrimitiveType::Box,
                                      {structure.position.x, structure.size.y * 0.5f, structure.position.y}, scale,
                                      gate ? Colours::kGate : Colours::kWall);
    piece->SetLocalEulerAngles({0.0f, structure.yaw, 0.0f});
    piece->SetLayer(Layers::kWall);
    if (!gate) Battlements(scene, piece, structure.size);
    return piece;
}
