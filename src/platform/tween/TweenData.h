#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

/// What a tween drives; chooses which fields of `TweenData` are in use.
enum class TweenKind : uint8_t {
    Position,       // world or local position, all axes or one
    Jump,           // world position along arcs
    EulerRotation,  // world or local Euler angles, the shortest way per axis
    Rotation,       // world rotation by slerp (also look-at)
    Scale,          // local scale
    Fill,           // Image fill amount
    RigidbodyJump,  // a body's position along arcs
    Float,          // any value through a getter and a setter
};

/// How the target can be asked whether it is about to be destroyed.
enum class TweenTargetKind : uint8_t { Plain, SceneObject, Component };

/// One tween as the manager keeps it. Filled in by `Tween`'s factories; the manager owns it.
struct TweenData {
    uint64_t id = 0;
    TweenKind kind = TweenKind::Position;
    /// Whose destruction kills the tween; the kinds below cast it to what they drive.
    Ref<Object> target;
    TweenTargetKind targetKind = TweenTargetKind::Plain;  // set by the manager

    // ---- settings ----
    Ease ease = Ease::OutQuad;
    float duration = 0.0f;
    bool unscaled = false;
    std::function<void()> onComplete;

    // ---- what to drive ----
    bool world = true;    // Position, EulerRotation: world rather than local space
    int axis = -1;        // Position: -1 for all, else the one axis (0 x, 1 y, 2 z) that moves
    bool lookAt = false;  // Rotation: `end` is the point to look at, `endRotation` is found at start
    glm::vec3 end{0.0f};
    glm::quat endRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float endValue = 0.0f;
    float jumpHeight = 0.0f;
    int jumpCount = 1;
    bool snapping = false;  // RigidbodyJump: whole units only
    std::function<float()> getter;
    std::function<void(float)> setter;

    // ---- progress (the manager's) ----
    bool started = false;
    bool killed = false;
    double elapsed = 0.0;  // seconds since start; negative while the delay runs
    glm::vec3 from{0.0f};  // start value, captured at start
    glm::vec3 path{0.0f};  // change from `from` to the end, as it is travelled
    glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fromValue = 0.0f;
};
