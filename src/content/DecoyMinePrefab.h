#pragma once

#include <glm/glm.hpp>

class GameObject;
class ParticleSystem;
class Scene;

/// The decoy mine of a world, bought with a rewarded ad: zombies walk to it until it blows up.
///   child 0  PadHolder, whose child 0 is the "MineExplosion" pad (its child 0 the progress ring)
///   child 1  Bomb      the mine's model
///   child 2  Fuse      particle effect while it waits
///   child 3  Blast     particle effect of the explosion
class DecoyMinePrefab {
public:
    struct Parts {
        GameObject* root = nullptr;
        ParticleSystem* fuse = nullptr;
        ParticleSystem* blast = nullptr;
    };

    static Parts Build(Scene& scene, GameObject* parent, int world, glm::vec3 localPosition);
};
