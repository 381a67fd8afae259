#pragma once

class Scene;

/// Gives the built scene what its miners and decoy mines need: the `Mine` behaviour on every
/// decoy mine (two levels above its "MineExplosion" pad, with its fuse and blast effects) and the
/// one `MineController` of the scene.
namespace MinersWiring {
void Wire(Scene& scene);
}
