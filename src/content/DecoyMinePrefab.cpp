/*
 * Assembles the decoy mine of one world from a reward pad in a holder, a dark cylinder and two
 * particle effects, and returns the root and the effects for its user to drive.
 */
#include "content/DecoyMinePrefab.h"

#include <string>

#include "content/Colours.h"
#include "content/PadPrefab.h"
#include "content/Shapes.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"

namespace {
// The name serves both the object and its particle system. Nothing plays on creation; the effect
// waits half a unit above the parent's origin.
ParticleSystem* Effect(Scene& scene, const char* name, GameObject* parent, bool loop, float duration) {
    auto* effect = Shapes::Empty(scene, name, parent, {0.0f, 0.5f, 0.0f})->AddComponent<ParticleSystem>(name);
    effect->playOnAwake = false;
    effect->loop = loop;
    effect->duration = duration;
    return effect;
}
}  // namespace

DecoyMinePrefab::Parts DecoyMinePrefab::Build(Scene& scene, GameObject* parent, int world, glm::vec3 localPosition) {
    Parts parts;
    parts.root = Shapes::Empty(scene, "DecoyMine" + std::to_string(world), parent, localPosition);
    // The root's children are found by index, so the holder, the bomb, the fuse and the blast must
    // be created in this order.
    GameObject* holder = Shapes::Empty(scene, "PadHolder", parts.root);
    PadPrefab::Reward(scene, "MinePad", holder, {}, "MineExplosion");
    Shapes::Solid(scene, "Bomb", parts.root, PrimitiveType::Cylinder, {0.0f, 0.15f, 1.6f}, {0.7f, 0.15f, 0.7f},
                  {0.2f, 0.2f, 0.2f, 1.0f});
    parts.fuse = Effect(scene, "Fuse", parts.root, true, 15.0f);
    parts.blast = Effect(scene, "Blast", parts.root, false, 1.0f);
    return parts;
}
