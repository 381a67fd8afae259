#pragma once

#include <array>
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

class Animator;
class GameObject;
class ParticleSystem;
class RectTransform;
class SpawnPlace;

/// A hostage: it calls for help until the hero comes within 2 units, then joins the rescue chain
/// (`GamePlay::savedHostages`) and walks ten recorded steps behind the one ahead of it.
class Hostage : public Behaviour {
public:
    static constexpr int kTrailLength = 10;
    /// Where its help label hangs on the screen: this far from its feet, over its head.
    static constexpr glm::vec3 kHelpTextOffset{0.35f, 1.65f, 0.0f};

    bool isRescued = false;
    /// Its leader: the hero for the first of the chain, else the hostage ahead of it.
    Ref<GameObject> playerToFollow;
    /// Its help label: child (its own sibling index) of `GamePlay::helpTextParent`.
    Ref<GameObject> helpText;
    /// The spawn point it was placed at; none when the spawner did not place it.
    Ref<SpawnPlace> currentSpawnPlace;

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    /// Records the leader's trail while the hero walks.
    void CreatePath();
    /// Keeps the help label over the hostage's head on the screen.
    void PlaceHelpText();
    /// Joins the chain once the hero is near.
    void RescueHostage();
    void SetIdle(bool idle);

    Ref<Animator> anim;
    std::array<glm::vec3, kTrailLength> positions{};
    std::array<glm::vec3, kTrailLength> eulerAngles{};
    int posIndex = 0;
    Ref<ParticleSystem> spawnParticle;
    // Where the help label was last put, and from what: while the hostage and the camera stand
    // still, or the label stays far off the screen, it is left where it is and re-placing it (a
    // walk up the interface) is skipped.
    struct LabelPlaced {
        Ref<RectTransform> rect;
        glm::vec2 pixels{0.0f};
        glm::ivec2 screen{0};
        glm::vec2 anchoredPosition{0.0f};
    };
    LabelPlaced labelPlaced_;
};
