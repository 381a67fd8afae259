#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"

namespace {

// Frame times arrive as floats; their sums may fall a hair short of a delay or a duration.
constexpr double kTimeTolerance = 1e-6;

// A value somewhere between a tween's start and its end; each kind uses the fields it needs.
struct TweenValue {
    glm::vec3 vector{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float scalar = 0.0f;
};

bool TargetGone(const TweenData& tween) {
    const Object* target = tween.target.get();
    if (!target) return true;
    switch (tween.targetKind) {
        case TweenTargetKind::SceneObject:
            return static_cast<const GameObject*>(target)->destroyRequested();
        case TweenTargetKind::Component:
            return static_cast<const Component*>(target)->destroyRequested();
        case TweenTargetKind::Plain:
            return false;
    }
    return false;
}

// The tween's target as the kind it drives; only called while the target is alive.
template <class T>
T& TargetAs(const TweenData& tween) {
    return *static_cast<T*>(tween.target.get());
}

// The eased straight line plus `jumpCount` arcs of height `jumpHeight`, which are spread evenly
// over time so that each landing falls on a whole fraction of the duration.
glm::vec3 JumpPoint(const TweenData& tween, float t, float eased) {
    glm::vec3 point = tween.from + tween.path * eased;
    point.y +=
        tween.jumpHeight * std::abs(std::sin(std::numbers::pi_v<float> * static_cast<float>(tween.jumpCount) * t));
    return point;
}

TweenValue Evaluate(const TweenData& tween, float t) {
    const float eased = EaseValue(tween.ease, t);
    TweenValue value;
    switch (tween.kind) {
        case TweenKind::Position:
        case TweenKind::EulerRotation:
        case TweenKind::Scale:
            value.vector = tween.from + tween.path * eased;
            break;
        case TweenKind::Jump:
            value.vector = JumpPoint(tween, t, eased);
            break;
        case TweenKind::RigidbodyJump:
            value.vector = JumpPoint(tween, t, eased);
            if (tween.snapping) value.vector = glm::round(value.vector);
            break;
        case TweenKind::Rotation:
            value.rotation = glm::slerp(tween.fromRotation, tween.endRotation, eased);
            break;
        case TweenKind::Fill:
        case TweenKind::Float:
            value.scalar = tween.fromValue + (tween.endValue - tween.fromValue) * eased;
            break;
    }
    return value;
}

TweenValue EndValue(const TweenData& tween) { return {tween.end, tween.endRotation, tween.endValue}; }

void Write(const TweenData& tween, const TweenValue& value) {
    switch (tween.kind) {
        case TweenKind::Position: {
            auto& object = TargetAs<GameObject>(tween);
            glm::vec3 position = value.vector;
            if (tween.axis >= 0) {
                // The other axes stay free for whatever else moves the object.
                position = tween.world ? object.position() : object.localPosition();
                position[tween.axis] = value.vector[tween.axis];
            }
            if (tween.world) {
                object.SetPosition(position);
            } else {
                object.SetLocalPosition(position);
            }
            break;
        }
        case TweenKind::Jump:
            TargetAs<GameObject>(tween).SetPosition(value.vector);
            break;
        case TweenKind::EulerRotation:
            if (tween.world) {
                TargetAs<GameObject>(tween).SetEulerAngles(value.vector);
            } else {
                TargetAs<GameObject>(tween).SetLocalEulerAngles(value.vector);
            }
            break;
        case TweenKind::Rotation:
            TargetAs<GameObject>(tween).SetRotation(value.rotation);
            break;
        case TweenKind::Scale:
            TargetAs<GameObject>(tween).SetLocalScale(value.vector);
            break;
        case TweenKind::Fill:
            TargetAs<Image>(tween).SetFillAmount(value.scalar);
            break;
        case TweenKind::RigidbodyJump:
            TargetAs<Rigidbody>(tween).SetPosition(value.vector);
            break;
        case TweenKind::Float:
            tween.setter(value.scalar);
            break;
    }
}

// Captures the start value, when the tween actually starts (after its delay).
void Begin(TweenData& tween) {
    tween.started = true;
    switch (tween.kind) {
        case TweenKind::Position: {
            const auto& object = TargetAs<GameObject>(tween);
            tween.from = tween.world ? object.position() : object.localPosition();
            tween.path = tween.end - tween.from;
            break;
        }
        case TweenKind::Jump:
            tween.from = TargetAs<GameObject>(tween).position();
            tween.path = tween.end - tween.from;
            break;
        case TweenKind::EulerRotation: {
            const auto& object = TargetAs<GameObject>(tween);
            tween.from = tween.world ? object.eulerAngles() : object.localEulerAngles();
            // Each axis turns the short way: a change of 270 degrees becomes -90.
            const glm::vec3 change = tween.end - tween.from;
            tween.path = {std::remainder(change.x, 360.0f), std::remainder(change.y, 360.0f),
                          std::remainder(change.z, 360.0f)};
            break;
        }
        case TweenKind::Rotation: {
            auto& object = TargetAs<GameObject>(tween);
            tween.fromRotation = object.rotation();
            if (tween.lookAt) {
                // The engine's own look-at finds the end rotation; the start is put back at once.
                object.LookAt(tween.end);
                tween.endRotation = object.rotation();
                object.SetRotation(tween.fromRotation);
            }
            break;
        }
        case TweenKind::Scale:
            tween.from = TargetAs<GameObject>(tween).localScale();
            tween.path = tween.end - tween.from;
            break;
        case TweenKind::Fill:
            tween.fromValue = TargetAs<Image>(tween).fillAmount();
            break;
        case TweenKind::RigidbodyJump:
            tween.from = TargetAs<Rigidbody>(tween).position();
            tween.path = tween.end - tween.from;
            break;
        case TweenKind::Float:
            tween.fromValue = tween.getter();
            break;
    }
}

}  // namespace

TweenHandle TweenManager::Add(TweenData tween) {
    const Object* target = tween.target.get();
    if (dynamic_cast<const GameObject*>(target)) {
        tween.targetKind = TweenTargetKind::SceneObject;
    } else if (dynamic_cast<const Component*>(target)) {
        tween.targetKind = TweenTargetKind::Component;
    } else {
        tween.targetKind = TweenTargetKind::Plain;
    }
    tween.id = nextId_++;
    const TweenHandle handle{tween.id};
    tweens_.push_back(std::move(tween));
    return handle;
}

TweenData* TweenManager::Find(uint64_t id) {
    auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                               [](const TweenData& tween, uint64_t wanted) { return tween.id < wanted; });
    if (it == tweens_.end() || it->id != id || it->killed || TargetGone(*it)) return nullptr;
    return &*it;
}

void TweenManager::Kill(uint64_t id, bool complete) {
    if (TweenData* tween = Find(id)) Finish(static_cast<size_t>(tween - tweens_.data()), complete);
}

void TweenManager::KillTarget(const Object& target, bool complete) {
    // Tweens that completion actions start on the same target are new; they live on.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!tweens_[i].killed && tweens_[i].target.get() == &target) Finish(i, complete);
    }
}

void TweenManager::KillAll() {
    for (TweenData& tween : tweens_) tween.killed = true;
}

void TweenManager::Advance(float scaledSeconds, float unscaledSeconds) {
    // Tweens that completion actions add below are past `count`: they wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenData& tween = tweens_[i];
        if (tween.killed) continue;
        if (TargetGone(tween)) {
            tween.killed = true;
            continue;
        }
        tween.elapsed += tween.unscaled ? unscaledSeconds : scaledSeconds;
        if (tween.elapsed + kTimeTolerance < 0.0) continue;  // still waiting out its delay
        if (!tween.started) Begin(tween);
        if (tween.elapsed + kTimeTolerance >= tween.duration) {
            Finish(i, true);
            continue;
        }
        Write(tween, Evaluate(tween, static_cast<float>(tween.elapsed / tween.duration)));
    }
    // Stable, so creation order stays; moves only, no allocation.
    std::erase_if(tweens_, [](const TweenData& tween) { return tween.killed; });
}

size_t TweenManager::activeCount() const {
    return static_cast<size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const TweenData& tween) { return !tween.killed && !TargetGone(tween); }));
}

void TweenManager::Finish(size_t index, bool complete) {
    TweenData& tween = tweens_[index];
    tween.killed = true;
    if (!complete || TargetGone(tween)) return;
    if (!tween.started) Begin(tween);  // a look-at finds its end rotation at start
    Write(tween, EndValue(tween));
    // The action may add tweens, which can move this one: take it out first.
    const std::function<void()> action = std::move(tween.onComplete);
    tween.onComplete = nullptr;
    if (action) action();
}
