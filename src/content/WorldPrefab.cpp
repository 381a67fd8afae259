#include "content/WorldPrefab.h"

#include <string>

#include "content/Colours.h"
#include "content/Layers.h"
#include "content/Shapes.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"

namespace {

constexpr float kFenceHeight = 2.0f;
constexpr float kFenceThickness = 0.6f;

// A solid box on the default layer standing on the ground at (x, z) of the world.
GameObject* Barrier(Scene& scene, std::string name, GameObject* root, glm::vec2 centre, glm::vec2 footprint,
                    glm::vec4 colour) {
    GameObject* piece =
        Shapes::Solid(scene, std::move(name), root, PrimitiveType::Box, {centre.x, kFenceHeight * 0.5f, centre.y},
                      {footprint.x, kFenceHeight, footprint.y}, colour);
    piece->AddComponent<BoxCollider>();
    return piece;
}

// A fence across the world at local z, with a gap of the gate's width at `gapX` unless closed.
void Fence(Scene& scene, GameObject* root, float z, float halfWidth, const float* gapX, const std::string& name) {
    if (!gapX) {
        Barrier(scene, name, root, {0.0f, z}, {2.0f * halfWidth, kFenceThickness}, Colours::kFence);
        return;
    }
    const float left = *gapX - WorldPrefab::kGateWidth * 0.5f;
    const float right = *gapX + WorldPrefab::kGateWidth * 0.5f;
    Barrier(scene, name + "Left", root, {(-halfWidth + left) * 0.5f, z}, {left + halfWidth, kFenceThickness},
            Colours::kFence);
    Barrier(scene, name + "Right", root, {(right + halfWidth) * 0.5f, z}, {halfWidth - right, kFenceThickness},
            Colours::kFence);
}

WorldPrefab::Gate BuildGate(Scene& scene, GameObject* root, glm::vec2 centre, int leadsTo, bool withBarrier) {
    WorldPrefab::Gate gate;
    const float leaf = WorldPrefab::kGateWidth * 0.5f;
    for (int side = 0; side < 2; ++side) {
        const float outward = side == 0 ? -1.0f : 1.0f;
        GameObject* hinge = Shapes::Empty(scene, (side == 0 ? "DoorLeft" : "DoorRight") + std::to_string(leadsTo), root,
                                          {centre.x + outward * leaf, 0.0f, centre.y});
        Shapes::Solid(scene, "Leaf", hinge, PrimitiveType::Box, {-outward * leaf * 0.5f, kFenceHeight * 0.5f, 0.0f},
                      {leaf, kFenceHeight * 0.9f, 0.25f}, Colours::kGate);
        gate.leaves[static_cast<size_t>(side)] = hinge;
    }
    if (withBarrier) {
        // Invisible: once the leaves are up the way looks open, and for the hero it is.
        gate.barrier = Shapes::Empty(scene, "GateBarrier" + std::to_string(leadsTo), root,
                                     {centre.x, kFenceHeight * 0.5f, centre.y});
        gate.barrier->AddComponent<BoxCollider>()->SetSize({WorldPrefab::kGateWidth, kFenceHeight, kFenceThickness});
        gate.barrier->SetLayer(Layers::kGate);
        gate.barrier->SetActive(false);
    }
    return gate;
}

}  // namespace

WorldPrefab::Parts WorldPrefab::Build(Scene& scene, const MapData& map, size_t index) {
    const MapData::World& world = map.worlds[index];
    const MapData::Bounds& bounds = map.bounds;
    Parts parts;
    parts.root = Shapes::Empty(scene, "World" + std::to_string(index), nullptr, world.base);

    // The ground runs from the fence of the world behind (or the back wall) to this world's fence.
    const float back = index == 0 ? -bounds.back : map.worlds[index - 1].base.z + bounds.fence - world.base.z;
    const float front = bounds.fence + 1.0f;
    const float length = front - back;
    Shapes::Solid(scene, "Floor", parts.root, PrimitiveType::Box, {0.0f, -0.05f, (front + back) * 0.5f},
                  {2.0f * bounds.halfWidth, 0.1f, length}, Colours::kGround);
    for (float side : {-1.0f, 1.0f}) {
        Barrier(scene, side < 0 ? "SideLeft" : "SideRight", parts.root,
                {side * (bounds.halfWidth + kFenceThickness * 0.5f), (front + back) * 0.5f}, {kFenceThickness, length},
                Colours::kFence);
    }
    if (index == 0) {
        Fence(scene, parts.root, back - kFenceThickness * 0.5f, bounds.halfWidth, nullptr, "BackWall");
        parts.entry = BuildGate(scene, parts.root, {0.0f, back + kFenceThickness}, 0, false);
    }
    const float* gap = world.nextWorld ? &world.nextWorld->gateX : nullptr;
    Fence(scene, parts.root, bounds.fence, bounds.halfWidth, gap, "Fence");
    if (gap) parts.exit = BuildGate(scene, parts.root, {*gap, bounds.fence}, static_cast<int>(index) + 1, true);
    return parts;
}
