#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/tween/TweenHandle.h"

class GameObject;
class Image;
class Object;
class Rigidbody;

/// Starts tweens on the current engine. Every tween takes its start value when it starts (on
/// the next advance, or once its delay is over), eases to `end` over `duration` seconds (0 or
/// less: done on its first advance), writes the end value exactly, then calls its completion
/// action. Destroying the target kills the tween without completing it. The engine only keeps
/// a weak reference to the target.
class Tween {
public:
    /// World position.
    static TweenHandle Move(GameObject& target, glm::vec3 end, float duration);
    /// Position relative to the parent.
    static TweenHandle LocalMove(GameObject& target, glm::vec3 end, float duration);
    /// One axis of the world position; the other two stay free to change meanwhile.
    static TweenHandle MoveX(GameObject& target, float end, float duration);
    static TweenHandle MoveY(GameObject& target, float end, float duration);
    static TweenHandle MoveZ(GameObject& target, float end, float duration);
    /// One axis of the local position; the other two stay free to change meanwhile.
    static TweenHandle LocalMoveX(GameObject& target, float end, float duration);
    static TweenHandle LocalMoveY(GameObject& target, float end, float duration);
    static TweenHandle LocalMoveZ(GameObject& target, float end, float duration);
    /// World position along `jumpCount` hops (at least 1) of `jumpHeight` units above the eased
    /// straight line; the hops are evenly spread in time and the last lands exactly on `end`.
    static TweenHandle Jump(GameObject& target, glm::vec3 end, float jumpHeight, int jumpCount, float duration);

    /// World Euler angles in degrees, each axis turning the short way (at most 180 degrees).
    static TweenHandle Rotate(GameObject& target, glm::vec3 endEulerDegrees, float duration);
    /// Local Euler angles in degrees, each axis turning the short way (at most 180 degrees).
    static TweenHandle LocalRotate(GameObject& target, glm::vec3 endEulerDegrees, float duration);
    /// World rotation along the shortest arc.
    static TweenHandle RotateQuat(GameObject& target, glm::quat end, float duration);
    /// Turns the object until +z points at `worldPoint`, as seen from where it is at the start.
    static TweenHandle LookAt(GameObject& target, glm::vec3 worldPoint, float duration);

    /// Local scale.
    static TweenHandle Scale(GameObject& target, glm::vec3 endLocalScale, float duration);
    static TweenHandle Scale(GameObject& target, float endUniformScale, float duration);

    /// The fill amount of an interface image (which keeps it within [0, 1]).
    static TweenHandle Fill(Image& target, float endFill, float duration);
    /// A jump (see `Jump`) written through `Rigidbody::SetPosition`, so the body follows in the
    /// ground plane. With `snapping` every step lands on whole units; the end is exact anyway.
    static TweenHandle RigidbodyJump(Rigidbody& target, glm::vec3 end, float jumpHeight, int jumpCount, float duration,
                                     bool snapping = false);

    /// Any float: `getter` is read once at the start, `setter` gets each step's value. `target`
    /// only sets the lifetime: the tween dies with it. Neither function may start a tween.
    static TweenHandle To(Object& target, std::function<float()> getter, std::function<void(float)> setter, float end,
                          float duration);

    /// Kills every active tween on `target` (see `TweenHandle::Kill`).
    static void Kill(const Object& target, bool complete = false);
    /// Kills every tween, completing none.
    static void KillAll();
};
