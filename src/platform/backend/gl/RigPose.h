#pragma once

#include <glm/glm.hpp>
#include <string_view>

class Animator;

/// How the renderer bends a character's rig for what its animator plays. The game's objects are
/// never moved: the renderer inserts `BoneBend` between a bone's rotation and its scale when it
/// computes the draw transform, and `RootBend` after the animated object's own transform.
///
/// Read from the state name: "Run…"/"Walk"/"Carry" swing the legs (the hero's direction from
/// his "Forward"/"Back"/"Left"/"Right" bools, still on "Stop"), "Shoot…" raises the arms with the
/// weapon, "Work" digs (or hammers for a builder), "Carry" holds the arms out, "Attack" claws,
/// and "Dead"/"Die" lays the body down over the clip.
class RigPose {
public:
    enum class Gait { Still, Forward, Back, Sideways };
    enum class Arms { Hanging, Swinging, Aiming, Carrying, Digging, Hammering, Clawing };

    RigPose() = default;
    /// The pose of `animator` now. O(parameters).
    static RigPose FromAnimator(const Animator& animator);
    /// The pose for a state by name, at `normalizedTime`, with the hero's bools.
    static RigPose FromState(std::string_view state, float normalizedTime, bool forward, bool back, bool left,
                             bool right, bool stop, bool builder);

    /// The extra transform of the bone or limb named `bone` whose own scale is `localScale`:
    /// identity for every name the pose does not move. Limbs drawn centred on their object (the
    /// zombie's) turn about their upper or rear end; bones turn about their origin.
    glm::mat4 BoneBend(std::string_view bone, glm::vec3 localScale) const;
    /// Lying down, from upright at the start of a death clip to flat on the back at its end.
    glm::mat4 RootBend() const;

    Gait gait = Gait::Still;
    Arms arms = Arms::Hanging;
    /// 0 to 1 within the current cycle of the clip.
    float cycle = 0.0f;
    /// 0 alive, 1 lying flat.
    float fallen = 0.0f;
};
