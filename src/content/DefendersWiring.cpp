/*
 * Adds behaviours to objects that other builders have already made. One pass takes the zombie
 * places world by world; the other walks down from each root, recognises tower guns by name and
 * structure, and links each gun's behaviour to its parts.
 */
#include "content/DefendersWiring.h"

#include "content/Shapes.h"
#include "game/shared/ChildPaths.h"
#include "game/units/MachineGun.h"
#include "game/units/SpawnPlace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {

// The gun's head pitches its barrel about a point one unit below the aiming point.
constexpr glm::vec3 kAboveHead{0.0f, 1.0f, 0.0f};

// A tower's gun (see the tower's make-up): Head / Minigun / {MinigunBullets, Barrels, Muzzle}.
bool IsTowerGun(const GameObject& object) {
    const GameObject* head = ChildPaths::kGunHead.From(object);
    return object.name() == "MachineGun" && head && head->name() == "Head" && ChildPaths::kGunBarrel.From(object);
}

// Call only for an object that `IsTowerGun` accepted, since head and barrel are used here without
// a null check.
void ArmGun(Scene& scene, GameObject& gun) {
    GameObject* head = ChildPaths::kGunHead.From(gun);
    GameObject* barrel = ChildPaths::kGunBarrel.From(gun);
    auto* machineGun = gun.AddComponent<MachineGun>();
    machineGun->bulletParent = barrel->Find("MinigunBullets");
    machineGun->rotateObject = barrel->Find("Barrels");
    machineGun->bulletPosition = barrel->Find("Muzzle");
    // A head at local (0, 2, 0) puts the aiming point at (0, 3, 0) in the gun's space.
    machineGun->lookPosition = Shapes::Empty(scene, "LookPosition", &gun, head->localPosition() + kAboveHead);
}

void ArmGuns(Scene& scene, GameObject& object) {
    if (IsTowerGun(object)) {
        ArmGun(scene, object);
        // A gun's own children are not searched, so the walk skips the parts just wired.
        return;
    }
    for (int i = 0; i < object.childCount(); ++i) ArmGuns(scene, *object.GetChild(i));
}

}  // namespace

void DefendersWiring::Wire(Scene& scene, GameObject* zombiePlaces) {
    if (zombiePlaces) {
        for (int w = 0; w < zombiePlaces->childCount(); ++w) {
            GameObject* places = zombiePlaces->GetChild(w);
            for (int i = 0; i < places->childCount(); ++i) places->GetChild(i)->AddComponent<SpawnPlace>();
        }
    }
    for (int i = 0; i < scene.rootCount(); ++i) ArmGuns(scene, *scene.GetRoot(i));
}
