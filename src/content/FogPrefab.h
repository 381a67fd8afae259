#pragma once

class GameObject;
class Scene;

/// The fog in front of the current world: a wall that stops everyone, seen as a low bank of mist
/// through which the next world's land and woods show, dimmed, until it opens. The world rules
/// keep it 18 units in +z of the current base.
class FogPrefab {
public:
    static GameObject* Build(Scene& scene, float halfWidth);
};
