#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

class Collider;

/// The game's physics calls, on the current engine's world.
class Physics {
public:
    /// Layers `a` and `b` (0..31) pass through each other, or touch again with `ignore` false.
    /// Solid shapes and triggers alike; takes effect at the next physics step.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// Colliders meeting the circle of `radius` around `center` in the ground plane (height is
    /// ignored) on a layer in `layerMask`, in creation order; triggers included. The pointers are
    /// valid for the current call only. Cost: a Box2D box query plus an exact test per candidate.
    static std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask = ~0u);
};
