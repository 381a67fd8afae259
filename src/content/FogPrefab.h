#pragma once

class GameObject;
class Scene;

/// The fog in front of the current world: a wall of mist that stops everyone, and a low cover
/// over everything beyond it. The world rules keep it 18 units in +z of the current base.
class FogPrefab {
public:
    static GameObject* Build(Scene& scene, float halfWidth);
};
