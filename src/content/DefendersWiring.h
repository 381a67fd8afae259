#pragma once

class GameObject;
class Scene;

/// Gives the built scene what its defenders and hostages need: a `SpawnPlace` on every zombie
/// place of every world, and a `MachineGun` on every tower's gun, with its aiming point.
class DefendersWiring {
public:
    /// Call once after the scene is built. `zombiePlaces` is the per-world group of spawn places.
    static void Wire(Scene& scene, GameObject* zombiePlaces);
};
