#pragma once

#include <glm/glm.hpp>
#include <string>

class GameObject;
class Scene;

/// A tower raised by a tower pad, carrying a machine gun; hidden until its pad is paid.
/// The gun (its name begins with "M", so its bullets never explode):
///   child 0  Base
///   child 1  Head       turns toward the target (its rest pose is Euler (-90, 0, 0))
///            child 0  Minigun  pitches toward the target; under it the bullet pool (its name also
///                              begins with "M"), the spinning barrels and the muzzle
class TowerPrefab {
public:
    struct Parts {
        GameObject* tower = nullptr;
        GameObject* gun = nullptr;
        GameObject* head = nullptr;
        GameObject* bulletParent = nullptr;
        GameObject* muzzle = nullptr;
        GameObject* spinner = nullptr;
    };

    /// Builds the tower of pad `padName` at a world position, with `bullets` pooled bullets.
    static Parts Build(Scene& scene, GameObject* parent, const std::string& padName, glm::vec3 position, int bullets);
};
