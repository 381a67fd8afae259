#pragma once

#include <array>

#include "content/MapData.h"

class GameObject;
class Scene;

/// The ground of one world: its floor, the side walls, and the fence in front with the gate that
/// leads to the next world (the first world also has a wall and a sealed gate behind it). Fences
/// and walls stop everyone; a gate's two leaves are hinged at their outer ends and swing up about
/// the z axis; its zombie barrier (hidden until the gate opens) lets only the hero's side through.
class WorldPrefab {
public:
    struct Gate {
        std::array<GameObject*, 2> leaves{};  // left leaf, right leaf
        GameObject* barrier = nullptr;        // null for the sealed gate behind the first world
    };

    struct Parts {
        GameObject* root = nullptr;  // at the world's base; the world's pads and props go under it
        Gate exit;                   // the gate to the next world (empty in the last world)
        Gate entry;                  // the sealed gate behind the first world (empty elsewhere)
    };

    /// Width of a gate in the fence; each leaf is half of it.
    static constexpr float kGateWidth = 4.0f;

    /// Builds world `index` of `map` as a root object.
    static Parts Build(Scene& scene, const MapData& map, size_t index);
};
