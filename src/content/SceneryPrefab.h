#pragma once

#include "content/MapData.h"

class GameObject;
class Scene;

/// What lies outside the worlds' walls, for the eye only: a meadow reaching far past the playable
/// strip, and pines, rocks and bits of old fence strewn over it beside every world and behind the
/// first, so the camera never looks past the edge of the map. Placed from the map's bounds by a
/// fixed hash: the same map always grows the same woods. Nothing here collides or plays.
class SceneryPrefab {
public:
    /// Builds the scenery of every world of `map` under a new root object.
    static GameObject* Build(Scene& scene, const MapData& map);
};
