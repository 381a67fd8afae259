#pragma once

#include <glm/glm.hpp>

class GameObject;
class Scene;

/// One of the hostages from which every worker and soldier is made, on the unit layer, hidden at
/// load (only the hostage spawner shows them):
///   child 0  Model    the stickman with the Animator (child 1 of it: the body mesh)
///   child 1  Bullets  the holder of the bullets it fires as a soldier (it turns with it)
///   child 2  SpawnFx  the particle effect played when it becomes a unit
/// and the `Hostage` behaviour, and a capsule collider that the units switch on.
class HostagePrefab {
public:
    /// Builds hostage `index` as the next child of `parent`.
    static GameObject* Build(Scene& scene, GameObject* parent, int index, glm::vec4 bodyColour, int bullets);
};
