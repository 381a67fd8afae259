// The hero's floating joystick and his walk, also while he shoots.
#include "game/player/PlayerController.h"

#include <algorithm>

#include "game/player/KeyboardSteering.h"
#include "game/player/PlayerControllerShared.h"
#include "game/shared/Steering.h"
#include "game/shared/Tuning.h"
#include "game/ui/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace {

using PlayerControllerShared::SetBoolIfChanged;
using Tuning::kTurnRate;

constexpr float kKnobRate = 10.0f;

RectTransform* RectOf(const Ref<GameObject>& object) {
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

bool PlayerController::IsSteering() const {
    if (Input::GetMouseButton(0)) return look != glm::vec3(0.0f);
    // Keys steer once `SetJoystick` has taken their direction, so a step never walks a stale `look`.
    return look != glm::vec3(0.0f) && look == KeyboardSteering::Look();
}

void PlayerController::SetJoystick() {
    const glm::vec3 pointer = Input::mousePosition();
    RectTransform* base = RectOf(joystickParent);
    RectTransform* knob = RectOf(joystick);
    if (Input::GetMouseButtonDown(0)) {
        oldMousePosition = pointer;
        if (joystickParent) joystickParent->SetActive(true);
        if (base) base->SetScreenPosition(glm::vec2(oldMousePosition));
        if (knob) knob->SetScreenPosition(glm::vec2(pointer));
    }
    // A tap pressed and lifted within one frame is down and up at once: it leaves no base behind.
    if (Input::GetMouseButtonUp(0) && !Input::GetMouseButton(0)) {
        if (joystickParent) joystickParent->SetActive(false);
    }

    const float d = glm::distance(glm::vec2(pointer), glm::vec2(oldMousePosition));
    const float k = std::clamp(Time::deltaTime() * kKnobRate, 0.0f, 1.0f);
    if (knob && base) {
        const glm::vec2 p = knob->screenPosition();
        // Outside the rim the knob rests on it, in the direction of the previous frame's `look`.
        const glm::vec2 goal =
            d < aspectRatio ? glm::vec2(pointer) : base->screenPosition() + glm::vec2(look) * aspectRatio;
        knob->SetScreenPosition(p + (goal - p) * k);
    }

    if (handAnim) SetBoolIfChanged(*handAnim, "Stop", !IsSteering());
    look = Direction(pointer - oldMousePosition);
    // While no finger is down the keys may steer; a finger takes over the moment it lands.
    if (!Input::GetMouseButton(0)) {
        if (const glm::vec3 keys = KeyboardSteering::Look(); keys != glm::vec3(0.0f)) look = keys;
    }
}

void PlayerController::PlayerMove() {
    if (UIManager::panelActive) return;
    if (!IsSteering()) {
        isMoving = false;
        return;
    }
    isMoving = true;
    if (target) return;  // walking while shooting is `AttackAndMove`'s
    if (handAnim) SetAnimationBools(*handAnim, 0);
    if (!rb) return;
    const float step = Time::deltaTime();
    const glm::vec3 m = Direction({look.x, 0.0f, look.y});
    rb->SetPosition(rb->position() + m * step * speed);
    TurnToward(*rb, {look.x, 0.0f, look.y}, step * kTurnRate);
}

void PlayerController::AttackAndMove() {
    if (UIManager::panelActive || !target || !IsSteering() || !rb) return;
    const glm::vec3 v = target->position() - gameObject().position();
    const float step = Time::deltaTime();
    const glm::vec3 m = Direction({look.x, 0.0f, look.y});
    rb->SetPosition(rb->position() + m * step * speed);
    TurnToward(*rb, v, step * kTurnRate);

    // The legs step along whichever of forward, back, left or right lies nearest the target.
    const glm::vec3 toTarget = Direction(v);
    const glm::vec3 candidates[] = {m, -m, {m.z, 0.0f, -m.x}, {-m.z, 0.0f, m.x}};
    float best = 2.0f;
    int index = 0;
    for (int i = 0; i < 4; ++i) {
        const float d = glm::distance(candidates[i], toTarget);
        if (d < best) {
            best = d;
            index = i;
        }
    }
    if (handAnim) SetAnimationBools(*handAnim, index);

    OnFightingWhileWavesBegin();
}

void PlayerController::SetAnimationBools(Animator& animator, int index) {
    for (int i = 0; i < static_cast<int>(animBools.size()); ++i) {
        SetBoolIfChanged(animator, animBools[static_cast<size_t>(i)], i == index);
    }
}
