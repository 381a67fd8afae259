/*
 * Assembles a jointed figure out of empty bones and simple solids. Build makes the model with its
 * animator, then the bone tree, then the gear for a worker or the hero, and last the visible
 * limbs, head and body. That order matters because other code finds parts by child index: a solid
 * added to a bone too early would shift the children after it. A worker carries every helmet and
 * tool from the start, all hidden, so changing trade means showing and hiding objects rather than
 * building them.
 */
#include "content/StickmanPrefab.h"

#include "content/AnimatorControllers.h"
#include "content/Colours.h"
#include "content/Shapes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"

namespace {

constexpr glm::vec4 kLamp{1.0f, 1.0f, 0.8f, 1.0f};
constexpr glm::vec4 kSteel{0.62f, 0.66f, 0.72f, 1.0f};
constexpr glm::vec4 kOlive{0.30f, 0.40f, 0.18f, 1.0f};
constexpr glm::vec4 kOliveDark{0.20f, 0.26f, 0.14f, 1.0f};
constexpr glm::vec4 kHeroCap{0.12f, 0.16f, 0.30f, 1.0f};
constexpr glm::vec4 kHeroCapPeak{0.95f, 0.75f, 0.10f, 1.0f};

GameObject* Bone(Scene& scene, const char* name, GameObject* parent, glm::vec3 offset) {
    return Shapes::Empty(scene, name, parent, offset);
}

// A limb drawn hanging from its bone. Added after the bone's own children, so that the rig's child
// indices stay as the units expect them.
void Flesh(Scene& scene, GameObject* bone, glm::vec3 size) {
    // Moved down by half its length, so the top of the box sits at the joint and the limb swings
    // from there.
    Shapes::Solid(scene, bone->name() + "Mesh", bone, PrimitiveType::Box, {0.0f, -size.y * 0.5f, 0.0f}, size,
                  Colours::kSkin);
}

// Returns its argument so that a piece can be hidden in the expression that makes it. Details
// added to the piece later stay out of sight with it.
GameObject* Hidden(GameObject* object) {
    object->SetActive(false);
    return object;
}

// Each trade's headgear has a shape of its own, read from above at a glance: the miner's dome
// with its lamp, the builder's bright hard hat with a wide brim, the soldier's deep olive helmet.
void Helmets(Scene& scene, GameObject* headTop) {
    // Shared by the miner's and builder's domes. The helmets become children 0, 1 and 2 of headTop
    // in the order they are made here, so add new ones at the end.
    const glm::vec3 size{0.36f, 0.14f, 0.36f};
    GameObject* miner = Hidden(
        Shapes::Solid(scene, "MinerHelmet", headTop, PrimitiveType::Sphere, {}, size, {1.0f, 0.85f, 0.1f, 1.0f}));
    // Centred near the dome's front edge at 0.18, so it sticks out forward.
    Shapes::SolidOn(scene, "Lamp", miner, PrimitiveType::Sphere, {0.0f, 0.02f, 0.17f}, {0.12f, 0.12f, 0.08f}, kLamp);
    GameObject* builder = Hidden(
        Shapes::Solid(scene, "BuilderHelmet", headTop, PrimitiveType::Sphere, {}, size, {1.0f, 0.45f, 0.05f, 1.0f}));
    // 0.52 across against the dome's 0.36, so it stands out by about 0.08 all round.
    Shapes::SolidOn(scene, "Brim", builder, PrimitiveType::Cylinder, {0.0f, -0.03f, 0.03f}, {0.52f, 0.03f, 0.52f},
                    {1.0f, 0.55f, 0.15f, 1.0f});
    GameObject* soldier = Hidden(Shapes::Solid(scene, "SoldierHelmet", headTop, PrimitiveType::Sphere,
                                               {0.0f, -0.03f, 0.0f}, {0.4f, 0.2f, 0.4f}, kOlive));
    Shapes::SolidOn(scene, "Strap", soldier, PrimitiveType::Box, {0.0f, -0.16f, 0.0f}, {0.36f, 0.14f, 0.04f},
                    kOliveDark);
}

// The hero alone wears a cap, dark with a bright peak pointing where he faces.
void HeroCap(Scene& scene, GameObject* headTop) {
    GameObject* cap = Shapes::Solid(scene, "Cap", headTop, PrimitiveType::Sphere, {0.0f, -0.02f, 0.0f},
                                    {0.36f, 0.16f, 0.36f}, kHeroCap);
    // Reaches from 0.1 to 0.3 in front of the cap's centre, past the cap's own edge at 0.18.
    Shapes::SolidOn(scene, "Peak", cap, PrimitiveType::Box, {0.0f, -0.04f, 0.2f}, {0.28f, 0.03f, 0.2f}, kHeroCapPeak);
}

// Tools held out from the hand along +z, drawn larger than life so that they read from the camera.
void Tools(Scene& scene, GameObject* leftHand, GameObject* rightHand) {
    // The handle runs from 0.025 behind the hand to 0.425 in front, so the hand grips its end. The
    // pickaxe is held the same way.
    GameObject* hammer = Hidden(Shapes::Solid(scene, "Hammer", leftHand, PrimitiveType::Box, {0.0f, 0.0f, 0.2f},
                                              {0.07f, 0.07f, 0.45f}, Colours::kWood));
    Shapes::SolidOn(scene, "Head", hammer, PrimitiveType::Box, {0.0f, 0.0f, 0.22f}, {0.18f, 0.34f, 0.18f},
                    Colours::kMetal);
    GameObject* pickaxe = Hidden(Shapes::Solid(scene, "Pickaxe", rightHand, PrimitiveType::Box, {0.0f, 0.0f, 0.25f},
                                               {0.06f, 0.06f, 0.55f}, Colours::kWood));
    Shapes::SolidOn(scene, "Head", pickaxe, PrimitiveType::Box, {0.0f, 0.0f, 0.26f}, {0.06f, 0.62f, 0.08f}, kSteel);
    // Second child of the right hand, between the pickaxe and the gun; keep that order.
    Hidden(Shapes::Solid(scene, "Gem", rightHand, PrimitiveType::Sphere, {0.0f, 0.05f, 0.12f}, glm::vec3(0.22f),
                         Colours::kGem));
    // The rifle: where its bullets leave (the muzzle, child 0) stays where the rules expect it.
    GameObject* gun = Hidden(Shapes::Solid(scene, "Gun", rightHand, PrimitiveType::Box, {0.0f, 0.0f, 0.2f},
                                           {0.08f, 0.1f, 0.4f}, Colours::kMetal));
    // Made before the stock, magazine and barrel so that it is child 0. Empty does not undo the
    // gun's scale as SolidOn does: 0.25 here is 0.25 * 0.4 = 0.1 from the gun's centre.
    Shapes::Empty(scene, "Muzzle", gun, {0.0f, 0.0f, 0.25f});
    // Overlaps the back of the gun by 0.04, so no gap shows between them; the barrel overlaps the
    // front by 0.01.
    Shapes::SolidOn(scene, "Stock", gun, PrimitiveType::Box, {0.0f, -0.03f, -0.28f}, {0.07f, 0.15f, 0.24f},
                    Colours::kWood);
    Shapes::SolidOn(scene, "Magazine", gun, PrimitiveType::Box, {0.0f, -0.12f, 0.03f}, {0.05f, 0.16f, 0.08f},
                    kOliveDark);
    Shapes::SolidOn(scene, "Barrel", gun, PrimitiveType::Box, {0.0f, 0.01f, 0.32f}, {0.035f, 0.035f, 0.26f},
                    Colours::kMetal);
}

}  // namespace

StickmanPrefab::Parts StickmanPrefab::Build(Scene& scene, GameObject* parent, glm::vec4 bodyColour, Gear gear) {
    Parts parts;
    parts.model = Shapes::Empty(scene, "Model", parent);
    parts.model->AddComponent<Animator>(gear == Gear::Hero ? AnimatorControllers::Hero()
                                                           : AnimatorControllers::Stickman());

    GameObject* armature = Bone(scene, "Armature", parts.model, {});
    // Offsets add up along the tree: hips at 0.9, Spine2 at 1.4 and the head joint at 1.62 above
    // the model's origin.
    GameObject* hips = Bone(scene, "Hips", armature, {0.0f, 0.9f, 0.0f});
    GameObject* leftLeg = Bone(scene, "LeftUpLeg", hips, {-0.12f, 0.0f, 0.0f});
    GameObject* rightLeg = Bone(scene, "RightUpLeg", hips, {0.12f, 0.0f, 0.0f});
    GameObject* spine = Bone(scene, "Spine", hips, {0.0f, 0.1f, 0.0f});
    GameObject* spine1 = Bone(scene, "Spine1", spine, {0.0f, 0.2f, 0.0f});
    GameObject* spine2 = Bone(scene, "Spine2", spine1, {0.0f, 0.2f, 0.0f});

    GameObject* leftShoulder = Bone(scene, "LeftShoulder", spine2, {-0.22f, 0.05f, 0.0f});
    GameObject* leftArm = Bone(scene, "LeftArm", leftShoulder, {});
    // The 0.55 drop equals the arm length given to Flesh below; change both together, or the hand
    // leaves the end of the arm.
    GameObject* leftHand = Bone(scene, "LeftHand", leftArm, {0.0f, -0.55f, 0.1f});

    GameObject* neck = Bone(scene, "Neck", spine2, {0.0f, 0.1f, 0.0f});
    GameObject* head = Bone(scene, "Head", neck, {0.0f, 0.12f, 0.0f});
    GameObject* headTop = Bone(scene, "HeadTop", head, {0.0f, 0.3f, 0.0f});

    // Made after the neck, so Spine2's children are left shoulder, neck, right shoulder.
    GameObject* rightShoulder = Bone(scene, "RightShoulder", spine2, {0.22f, 0.05f, 0.0f});
    GameObject* rightArm = Bone(scene, "RightArm", rightShoulder, {});
    parts.rightHand = Bone(scene, "RightHand", rightArm, {0.0f, -0.55f, 0.1f});

    // The animator above is chosen by testing for Hero, the gear by testing for Worker, so a new
    // kind of gear needs a decision in both places.
    if (gear == Gear::Worker) {
        Helmets(scene, headTop);
        Tools(scene, leftHand, parts.rightHand);
    } else {
        HeroCap(scene, headTop);
    }
    // Legs 0.85 long on hips at 0.9 end 0.05 above the model's origin.
    for (GameObject* leg : {leftLeg, rightLeg}) Flesh(scene, leg, {0.12f, 0.85f, 0.12f});
    for (GameObject* arm : {leftArm, rightArm}) Flesh(scene, arm, {0.1f, 0.55f, 0.1f});
    Shapes::Solid(scene, "HeadMesh", head, PrimitiveType::Sphere, {0.0f, 0.15f, 0.0f}, glm::vec3(0.32f),
                  Colours::kSkin);
    // Attached to the model, not the spine, so it moves with the whole figure and does not follow
    // the spine bones.
    parts.body = Shapes::Solid(scene, "Body", parts.model, PrimitiveType::Capsule, {0.0f, 1.15f, 0.0f},
                               {0.42f, 0.35f, 0.3f}, bodyColour);
    return parts;
}
