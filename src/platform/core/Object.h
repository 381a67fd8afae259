#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Base of everything the scene owns (objects and components). Every instance holds a slot in one
/// process-wide handle table, so that a `Ref` can tell whether its target still exists.
class Object {
public:
    Object();
    /// A copy is a new object with a fresh handle; nothing of the original's identity is shared.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Slot index and generation of this object in the handle table. Never reused while alive.
    uint32_t handleIndex() const { return handleIndex_; }
    uint32_t handleGeneration() const { return handleGeneration_; }

    /// True while the object is alive (the same object the handle was taken from). O(1), inline:
    /// every `Ref` asks it, often many times a step.
    static bool IsAlive(uint32_t index, uint32_t generation) {
        // A handle with a generation was taken from an object, so the table exists by then.
        return generation != 0 && index < handles_->live.size() && handles_->live[index] == generation;
    }

private:
    // One table for the whole process (the game runs on one thread): the generation of the object
    // in each slot while it lives, 0 while the slot is free. Made by the first object and never
    // destroyed, so that an object that outlives the program's other statics can still release
    // its slot; the pointer itself is constant-initialised, so no static runs before it is set.
    struct HandleTable {
        std::vector<uint32_t> live;
        std::vector<uint32_t> nextGeneration;  // of each slot, for its next object
        std::vector<uint32_t> freeSlots;
    };
    static HandleTable* handles_;

    uint32_t handleIndex_ = 0;
    uint32_t handleGeneration_ = 0;
};

constinit inline Object::HandleTable* Object::handles_ = nullptr;

/// A weak reference that turns null once its target is destroyed. Use for anything kept across
/// frames (targets, followers, tween and sequence owners); raw pointers only within one call.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    /// The target, or nullptr once it has been destroyed. O(1).
    T* get() const { return ptr_ && Object::IsAlive(index_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        index_ = target ? static_cast<const Object*>(target)->handleIndex() : 0;
        generation_ = target ? static_cast<const Object*>(target)->handleGeneration() : 0;
    }

private:
    T* ptr_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};
