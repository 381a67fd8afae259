#include "content/StructurePrefab.h"

#include <cmath>

#include "content/Colours.h"
#include "content/Layers.h"
#include "content/Shapes.h"
#include "platform/core/Scene.h"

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
    return piece;
}
