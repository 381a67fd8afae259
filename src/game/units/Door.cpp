/*
 * Turns the two leaves of a gate by a fixed step per frame, opening while the hero is within reach
 * of either pivot and closing otherwise. Start takes the next sibling as the other leaf, so the
 * child order in the scene decides the pair. Update measures only its own leaf's angle and turns
 * both by equal, opposite steps, so the two must start from matching angles.
 */
#include "game/units/Door.h"

#include <cmath>

#include "game/player/PlayerController.h"
#include "game/shared/Steering.h"
#include "platform/core/GameObject.h"

namespace {

constexpr float kReach = 3.0f;  // on the ground: a gate leaf's pivot sits at half its height
constexpr float kOpenAngle = 150.0f;
constexpr float kShutAngle = 1.0f;

// Turns the visible leaf (child 0) of `leaf` about its forward axis by `degrees`.
void Swing(GameObject& leaf, float degrees) {
    GameObject* visible = leaf.GetChild(0);
    if (!visible) return;
    glm::vec3 angles = visible->localEulerAngles();
    angles.z += degrees;
    visible->SetLocalEulerAngles(angles);
}

}  // namespace

void Door::Start() {
    GameObject* parent = gameObject().parent();
    neighbour = parent ? parent->GetChild(gameObject().GetSiblingIndex() + 1) : nullptr;
    rotateSpeed = 4.0f;
    closeToPlayer = false;
}

void Door::Update() {
    GameObject* other = neighbour.get();
    GameObject* leaf = gameObject().GetChild(0);
    const PlayerController* hero = PlayerController::instance.get();
    if (!other || !other->activeSelf() || !leaf || !hero) return;

    const glm::vec3 heroPosition = hero->gameObject().position();
    const float angle = std::abs(leaf->localEulerAngles().z);
    if (GroundDistance(heroPosition, gameObject().position()) < kReach ||
        GroundDistance(heroPosition, other->position()) < kReach) {
        closeToPlayer = true;
        // From 0, steps of 4 run to 148 and then 152, the first angle not below 150; on the way
        // back they end at 0, within the 1 degree limit.
        if (angle < kOpenAngle) {
            Swing(gameObject(), rotateSpeed);
            Swing(*other, -rotateSpeed);
        }
    } else {
        closeToPlayer = false;
        if (angle > kShutAngle) {
            Swing(gameObject(), -rotateSpeed);
            Swing(*other, rotateSpeed);
        }
    }
}
