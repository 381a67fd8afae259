#pragma once

#include "content/MapData.h"

class GameObject;
class Scene;

/// The slots of a world's gem stack: gem models where the stacked gems sit, hidden at load and
/// filled in child order, bottom layer first.
class GemStackPrefab {
public:
    /// Adds the slots of `stack` to `group` (the world's stack parent, at its base).
    static void Build(Scene& scene, GameObject* group, const MapData::GemStack& stack);
};
