#pragma once

#include <glm/glm.hpp>

class GameObject;
class PlayerController;
class Scene;

/// The hero, tagged "Player" on the hero layer: a rigid body, a capsule and `PlayerController`, and
///   child 0  Bullets      the holder of his bullet pool (it turns with him)
///   child 1  Model        the stickman with the Animator and `Shot` (child 1 of it: the body mesh)
///   child 2  Magnet       boost visual, hidden
///   child 3  Shield       boost visual, hidden
///   child 4  MuzzleFlash  particle effect
/// The right hand of the model holds the weapon holder: child i is weapon i, its child 0 the muzzle.
class HeroPrefab {
public:
    struct Parts {
        GameObject* root = nullptr;
        GameObject* bulletParent = nullptr;
        GameObject* model = nullptr;
        GameObject* body = nullptr;
        GameObject* weaponsParent = nullptr;
        GameObject* magnet = nullptr;
        GameObject* shield = nullptr;
        GameObject* muzzleFlash = nullptr;
        /// Its joystick, loading cover and upgrade buttons live in the HUD: the scene sets them.
        PlayerController* controller = nullptr;
    };

    /// Builds the hero as a root object at `position` with `bullets` pooled bullets.
    static Parts Build(Scene& scene, glm::vec3 position, glm::vec4 bodyColour, int bullets);
};
