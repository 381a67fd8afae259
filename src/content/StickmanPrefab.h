#pragma once

#include <glm/glm.hpp>

class GameObject;
class Scene;

/// The stickman model shared by the hero, the hostages and the units made from them: an animated
/// object whose child 0 is the rig and child 1 the body mesh ("_BaseColor" is the body colour).
///
/// Rig, by child index from the model (the paths the rules follow are named in ChildPaths, and the
/// scene contract checks them against this make-up):
///   0 Armature / 0 Hips / {0 LeftUpLeg, 1 RightUpLeg, 2 Spine / 0 Spine1 / 0 Spine2}
///   Spine2 / 0 LeftShoulder / 0 LeftArm / 0 LeftHand / 0 Hammer
///   Spine2 / 1 Neck / 0 Head / 0 HeadTop / {0 MinerHelmet, 1 BuilderHelmet, 2 SoldierHelmet}
///   Spine2 / 2 RightShoulder / 0 RightArm / 0 RightHand / {0 Pickaxe, 1 Gem, 2 Gun / 0 Muzzle}
/// The hero's right hand holds his weapon holder instead of the tools, and his head top his cap.
/// Helmets and tools start hidden; the unit behaviours show what their trade uses. Their details
/// (the miner's lamp, the hammer's head, the rifle's stock...) are their children, after the muzzle.
class StickmanPrefab {
public:
    enum class Gear { Worker, Hero };

    struct Parts {
        GameObject* model = nullptr;
        GameObject* body = nullptr;
        GameObject* rightHand = nullptr;
    };

    /// Builds the model as the next child of `parent`, with its Animator.
    static Parts Build(Scene& scene, GameObject* parent, glm::vec4 bodyColour, Gear gear);
};
