#pragma once

#include "content/MapData.h"

class GameObject;
class Scene;

/// A wall piece or a gate leaf of a base, drawn as a box on the wall layer. The world rules give
/// each its box collider, its health and (for gate leaves) the visible copy and the gate layer.
class StructurePrefab {
public:
    /// Builds `structure` as the next child of `group` (the world's structure parent, at its base).
    static GameObject* Build(Scene& scene, GameObject* group, const MapData::Structure& structure);
};
