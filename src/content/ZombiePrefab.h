#pragma once

#include <glm/glm.hpp>

class GameObject;
class Scene;

/// A pooled zombie, tagged "Enemy" on the zombie layer: a rigid body, a capsule and the Animator
/// on the object itself; child 0 is its rig, child 1 the body mesh ("_BaseColor"). Zombies are
/// active at load so that each hides itself into the pool at start.
class ZombiePrefab {
public:
    /// Builds zombie `index` as the next child of `parent`, at a local position.
    static GameObject* Build(Scene& scene, GameObject* parent, int index, glm::vec3 localPosition);
};
