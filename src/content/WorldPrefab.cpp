#include "content/WorldPrefab.h"

#include <algorithm>
#include <string>

#include "content/Colours.h"
#include "content/Shapes.h"
#include "content/WorldLook.h"
#include "game/shared/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBounds.h"

namespace {

constexpr float kFenceHeight = 2.0f;
constexpr float kFenceThickness = 0.6f;

constexpr float kPostSpacing = 2.5f;
constexpr glm::vec4 kPost{0.36f, 0.28f, 0.21f, 1.0f};

// Stout posts standing proud of a fence along its length, and a rail along its top. The fence's
// box carries its size as scale, so each piece is given in world units divided by it.
void Posts(Scene& scene, GameObject* fence, glm::vec3 size) {
    const auto local = [size](glm::vec3 world) { return world / size; };
    const bool alongX = size.x >= size.z;
    const float length = alongX ? size.x : size.z;
    const float thick = alongX ? size.z : size.x;
    const int posts = std::max(1, static_cast<int>(length / kPostSpacing));
    const float pitch = length / static_cast<float>(posts);
    for (int i = 0; i <= posts; ++i) {
        const float along = -length * 0.5f + pitch * static_cast<float>(i);
        const glm::vec3 at = alongX ? glm::vec3(along, 0.15f, 0.0f) : glm::vec3(0.0f, 0.15f, along);
        Shapes::Solid(scene, "Post", fence, PrimitiveType::Box, local(at),
                      local({thick + 0.2f, size.y + 0.3f, thick + 0.2f}), kPost);
    }
    const glm::vec3 rail = alongX ? glm::vec3(length, 0.12f, thick + 0.1f) : glm::vec3(thick + 0.1f, 0.12f, length);
    Shapes::Solid(scene, "Rail", fence, PrimitiveType::Box, local({0.0f, size.y * 0.5f - 0.2f, 0.0f}), local(rail),
                  kPost);
}

// A solid box on the default layer standing on the ground at (x, z) of the world.
GameObject* Barrier(Scene& scene, std::string name, GameObject* root, glm::vec2 centre, glm::vec2 footprint,
                    glm::vec4 colour) {
    GameObject* piece =
        Shapes::Solid(scene, std::move(name), root, PrimitiveType::Box, {centre.x, kFenceHeight * 0.5f, centre.y},
                      {footprint.x, kFenceHeight, footprint.y}, colour);
    piece->AddComponent<BoxCollider>();
    Posts(scene, piece, {footprint.x, kFenceHeight, footprint.y});
    return piece;
}

// A fence across the world at local z, with a gap of the gate's width at `gapX` unless closed.
void Fence(Scene& scene, GameObject* root, float z, float halfWidth, const float* gapX, const std::string& name,
           glm::vec4 colour) {
    if (!gapX) {
        Barrier(scene, name, root, {0.0f, z}, {2.0f * halfWidth, kFenceThickness}, colour);
        return;
    }
    const float left = *gapX - WorldPrefab::kGateWidth * 0.5f;
    const float right = *gapX + WorldPrefab::kGateWidth * 0.5f;
    Barrier(scene, name + "Left", root, {(-halfWidth + left) * 0.5f, z}, {left + halfWidth, kFenceThickness}, colour);
    Barrier(scene, name + "Right", root, {(right + halfWidth) * 0.5f, z}, {halfWidth - right, kFenceThickness}, colour);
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
    const WorldLook& look = WorldLook::Of(index);
    Parts parts;
    parts.root = Shapes::Empty(scene, "World" + std::to_string(index), nullptr, world.base);

    // The ground runs from the fence of the world behind (or the back wall) to this world's fence.
    const float back = index == 0 ? -bounds.back : map.worlds[index - 1].base.z + bounds.fence - world.base.z;
    const float front = bounds.fence + 1.0f;
    const float length = front - back;
    // Everything drawn of a world lies within its floor's stretch: out of view it is skipped whole.
    parts.root->AddComponent<RenderBounds>(
        glm::vec3(0.0f, 1.0f, (front + back) * 0.5f),
        glm::length(glm::vec2(bounds.halfWidth + kFenceThickness + 1.0f, length * 0.5f + 1.0f)) + 1.0f);
    GameObject* floor =
        Shapes::Solid(scene, "Floor", parts.root, PrimitiveType::Box, {0.0f, -0.05f, (front + back) * 0.5f},
                      {2.0f * bounds.halfWidth, 0.1f, length}, look.ground);
    floor->GetComponent<MeshRenderer>()->material().mainTexture = look.groundTexture();
    for (float side : {-1.0f, 1.0f}) {
        Barrier(scene, side < 0 ? "SideLeft" : "SideRight", parts.root,
                {side * (bounds.halfWidth + kFenceThickness * 0.5f), (front + back) * 0.5f}, {kFenceThickness, length},
                look.fence);
    }
    if (index == 0) {
        Fence(scene, parts.root, back - kFenceThickness * 0.5f, bounds.halfWidth, nullptr, "BackWall", look.fence);
        parts.entry = BuildGate(scene, parts.root, {0.0f, back + kFenceThickness}, 0, false);
    }
    const float* gap = world.nextWorld ? &world.nextWorld->gateX : nullptr;
    Fence(scene, parts.root, bounds.fence, bounds.halfWidth, gap, "Fence", look.fence);
    if (gap) parts.exit = BuildGate(scene, parts.root, {*gap, bounds.fence}, static_cast<int>(index) + 1, true);
    return parts;
}
