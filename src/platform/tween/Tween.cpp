/*
 * Turns each factory call into a `TweenData` and hands it to the current engine's `TweenManager`,
 * which gives it an id and runs it from then on. The helpers in the unnamed namespace fill in what
 * several factories share, while the public functions choose kind, space and axis. The target's
 * value is neither read nor written here: the manager captures the start when the tween begins, so
 * the returned handle can still set ease, delay and completion action first.
 */
#include "platform/tween/Tween.h"

#include <spdlog/spdlog.h>

#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Image.h"

namespace {

// `kind` must fit the real type of `target`, because the manager later picks an unchecked
// `static_cast` by kind: Fill needs an Image, RigidbodyJump a Rigidbody, while Float takes any
// Object.
TweenData Drive(Object& target, TweenKind kind, float duration) {
    TweenData tween;
    tween.target = Ref<Object>(&target);
    tween.kind = kind;
    tween.duration = duration;
    return tween;
}

TweenHandle Start(TweenData tween) { return Engine::Current().tweens().Add(std::move(tween)); }

TweenHandle MovePosition(GameObject& target, glm::vec3 end, float duration, bool world) {
    TweenData tween = Drive(target, TweenKind::Position, duration);
    tween.end = end;
    tween.world = world;
    return Start(std::move(tween));
}

TweenHandle MoveAxis(GameObject& target, int axis, float end, float duration, bool world) {
    TweenData tween = Drive(target, TweenKind::Position, duration);
    // The other two components stay 0 but never reach the object: at each step the manager reads
    // its current position and replaces this axis alone. Tweens on x and y can therefore run side
    // by side.
    tween.end[axis] = end;
    tween.axis = axis;
    tween.world = world;
    return Start(std::move(tween));
}

TweenData Hop(Object& target, TweenKind kind, glm::vec3 end, float jumpHeight, int jumpCount, float duration) {
    TweenData tween = Drive(target, kind, duration);
    tween.end = end;
    tween.jumpHeight = jumpHeight;
    if (jumpCount < 1) spdlog::warn("a jump tween asked for {} hops; making one", jumpCount);
    // Zero hops would make the sine in `JumpPoint` 0 throughout, leaving a flat slide. With 2 hops
    // the peaks fall at t = 0.25 and 0.75, the landings at 0.5 and 1.
    tween.jumpCount = jumpCount < 1 ? 1 : jumpCount;
    return tween;
}

TweenHandle RotateEuler(GameObject& target, glm::vec3 endEulerDegrees, float duration, bool world) {
    TweenData tween = Drive(target, TweenKind::EulerRotation, duration);
    // Kept as given; the manager wraps only the change. From 10 to 350 degrees the difference of
    // 340 becomes -20, so the tween travels down to -10 and then writes 350, the same orientation.
    tween.end = endEulerDegrees;
    tween.world = world;
    return Start(std::move(tween));
}

}  // namespace

TweenHandle Tween::Move(GameObject& target, glm::vec3 end, float duration) {
    return MovePosition(target, end, duration, true);
}

TweenHandle Tween::LocalMove(GameObject& target, glm::vec3 end, float duration) {
    return MovePosition(target, end, duration, false);
}

TweenHandle Tween::MoveX(GameObject& target, float end, float duration) {
    return MoveAxis(target, 0, end, duration, true);
}
TweenHandle Tween::MoveY(GameObject& target, float end, float duration) {
    return MoveAxis(target, 1, end, duration, true);
}
TweenHandle Tween::MoveZ(GameObject& target, float end, float duration) {
    return MoveAxis(target, 2, end, duration, true);
}

TweenHandle Tween::LocalMoveX(GameObject& target, float end, float duration) {
    return MoveAxis(target, 0, end, duration, false);
}
TweenHandle Tween::LocalMoveY(GameObject& target, float end, float duration) {
    return MoveAxis(target, 1, end, duration, false);
}
TweenHandle Tween::LocalMoveZ(GameObject& target, float end, float duration) {
    return MoveAxis(target, 2, end, duration, false);
}

TweenHandle Tween::Jump(GameObject& target, glm::vec3 end, float jumpHeight, int jumpCount, float duration) {
    return Start(Hop(target, TweenKind::Jump, end, jumpHeight, jumpCount, duration));
}

TweenHandle Tween::Rotate(GameObject& target, glm::vec3 endEulerDegrees, float duration) {
    return RotateEuler(target, endEulerDegrees, duration, true);
}

TweenHandle Tween::LocalRotate(GameObject& target, glm::vec3 endEulerDegrees, float duration) {
    return RotateEuler(target, endEulerDegrees, duration, false);
}

TweenHandle Tween::RotateQuat(GameObject& target, glm::quat end, float duration) {
    TweenData tween = Drive(target, TweenKind::Rotation, duration);
    // `glm::slerp` expects unit quaternions, and this value is also written unchanged as the final
    // rotation.
    tween.endRotation = glm::normalize(end);
    return Start(std::move(tween));
}

TweenHandle Tween::LookAt(GameObject& target, glm::vec3 worldPoint, float duration) {
    TweenData tween = Drive(target, TweenKind::Rotation, duration);
    // Here `end` is a point, not a rotation. `endRotation` is worked out from it when the tween
    // begins, so movement of the object during a delay is taken into account.
    tween.end = worldPoint;
    tween.lookAt = true;
    return Start(std::move(tween));
}

TweenHandle Tween::Scale(GameObject& target, glm::vec3 endLocalScale, float duration) {
    TweenData tween = Drive(target, TweenKind::Scale, duration);
    tween.end = endLocalScale;
    return Start(std::move(tween));
}

TweenHandle Tween::Scale(GameObject& target, float endUniformScale, float duration) {
    return Scale(target, glm::vec3(endUniformScale), duration);
}

TweenHandle Tween::Fill(Image& target, float endFill, float duration) {
    TweenData tween = Drive(target, TweenKind::Fill, duration);
    tween.endValue = endFill;
    return Start(std::move(tween));
}

TweenHandle Tween::RigidbodyJump(Rigidbody& target, glm::vec3 end, float jumpHeight, int jumpCount, float duration,
                                 bool snapping) {
    TweenData tween = Hop(target, TweenKind::RigidbodyJump, end, jumpHeight, jumpCount, duration);
    // Rounding applies to the steps in between, where 1.6 becomes 2; the finishing write takes
    // `end` directly and skips it.
    tween.snapping = snapping;
    return Start(std::move(tween));
}

TweenHandle Tween::To(Object& target, std::function<float()> getter, std::function<void(float)> setter, float end,
                      float duration) {
    // The manager calls both without checking, and an empty `std::function` throws when called.
    // The handle returned here has id 0, so chained setters do nothing.
    if (!getter || !setter) {
        spdlog::error("Tween::To needs both a getter and a setter; no tween started");
        return {};
    }
    TweenData tween = Drive(target, TweenKind::Float, duration);
    tween.getter = std::move(getter);
    tween.setter = std::move(setter);
    tween.endValue = end;
    return Start(std::move(tween));
}

// Matches by object identity: killing the tweens of a GameObject leaves those on its Image or
// Rigidbody running.
void Tween::Kill(const Object& target, bool complete) { Engine::Current().tweens().KillTarget(target, complete); }

void Tween::KillAll() { Engine::Current().tweens().KillAll(); }
