#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

class Collider;
class GameObject;

/// The touches of trigger pairs, kept from one physics step to the next: what began and ended
/// during a step becomes enter, stay and exit events after it. Touches are keyed by the creation
/// order of the two colliders, so that events always come out in the same order.
class TriggerContacts {
public:
    enum class Kind { Enter, Stay, Exit };
    /// Creation indexes of the two colliders, lower first.
    using Key = std::pair<uint64_t, uint64_t>;
    /// One side of a touch: its collider, and the object of the rigid body the collider belonged
    /// to when the touch began (null for a static collider).
    struct Side {
        uint64_t index = 0;
        Ref<Collider> collider;
        Ref<GameObject> body;
    };
    struct Event {
        Kind kind;
        Key key;
        Side first;  // lower creation index
        Side second;
    };

    /// The pair began touching; the sides may come in either order.
    void Begin(Side a, Side b);
    /// The pair stopped touching. An exit follows only if its enter went out.
    void End(uint64_t indexA, uint64_t indexB);
    /// Every touch of the collider ends now (it is leaving the world). O(touches).
    void EndAllOf(uint64_t index);
    /// The events after one step: the exits owed, then an enter or stay for each touch, each group
    /// in creation order. Exits are handed out once. O(touches). The list is kept until the next
    /// call, in a buffer that is reused so that a step allocates nothing.
    const std::vector<Event>& TakeStepEvents();
    /// Records that a touch's enter is going out; false when the touch has ended since, in which
    /// case neither its enter nor its exit is ever sent.
    bool MarkEntered(const Key& key);
    bool IsTouching(const Key& key) const { return touching_.count(key) > 0; }
    /// Hands out now the exits owed that involve the collider (it is about to be freed).
    std::vector<Event> TakeExitsOf(uint64_t index);
    /// Touches in progress, for tests and diagnostics.
    size_t touchCount() const { return touching_.size(); }

private:
    struct Touch {
        Side first;
        Side second;
        bool entered = false;
    };

    void Ended(const Key& key, Touch& touch);

    std::map<Key, Touch> touching_;
    std::vector<Event> exits_;
    std::vector<Event> stepEvents_;
};
