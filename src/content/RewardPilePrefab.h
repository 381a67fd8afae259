#pragma once

#include <glm/glm.hpp>

#include "content/MapData.h"

class GameObject;
class Scene;

/// A one-time pile of pickups released by a rewarded ad (the rules reach its parts by ChildPaths):
///   child 0  PadHolder, whose child 0 is the "Reward" pad (its child 0 the progress ring)
///   child 1  Pickups   the collectable coins or gems, heaped up behind the pad
///   child 2  Sign      hidden once the pile is claimed
class RewardPilePrefab {
public:
    /// Builds pile `index` (its save key is its place among its siblings) at a world position.
    static GameObject* Build(Scene& scene, GameObject* parent, int index, glm::vec3 position,
                             const MapData::RewardPile& pile);
};
