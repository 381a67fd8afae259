#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/Object.h"

class GameObject;
class Component;

/// Original-to-copy map handed to every copied component after `Instantiate`, so that references
/// into the copied hierarchy can be pointed at the copies.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }

    /// The copy of `ref`'s target when it was part of the copied hierarchy, else `ref` itself.
    template <class T>
    Ref<T> Remap(const Ref<T>& ref) const {
        auto it = map_.find(ref.get());
        return it == map_.end() ? ref : Ref<T>(dynamic_cast<T*>(it->second));
    }
    template <class T>
    T* Remap(T* ptr) const {
        auto it = map_.find(ptr);
        return it == map_.end() ? ptr : dynamic_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

/// Something attached to a scene object. Lifecycle hooks run only while the object is active in
/// the hierarchy: `Awake` once, then `OnEnable`/`OnDisable` as it goes live and idle, `OnDestroy`
/// when it is removed (deferred to the end of the frame).
class Component : public Object {
public:
    Component() = default;
    /// Copies configuration only; the copy starts unattached and not yet awake.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }

    bool enabled() const { return enabled_; }
    /// Turning a live component off calls `OnDisable`; turning it on calls `OnEnable`.
    void SetEnabled(bool enabled);
    /// Enabled, awake, and on an object active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }
    /// True once `Destroy` has been asked for this component or its object.
    bool destroyRequested() const;

    template <class T>
    T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Runs on each copy made by `Instantiate`, once the whole copy exists.
    virtual void OnCloned(const CloneMap&) {}

private:
    friend class GameObject;
    friend class Scene;

    // Engine-side lifecycle; each is idempotent. `Activate` runs when the object is active in
    // the hierarchy: Awake once (even while disabled), then OnEnable if enabled.
    void Activate();
    void GoIdle();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool destroyRequested_ = false;
    std::unique_ptr<Component> (*cloner_)(const Component&) = nullptr;
};

/// `component` as a T, or nullptr: what `dynamic_cast` says, remembered for each concrete class of
/// component, since game code looks components up by type many times a frame and the cast walks
/// the class tree (comparing type names) each time. O(1) once a class has been seen.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_base_of_v<Component, T>) {
        struct Answer {
            const std::type_info* type = nullptr;
            bool is = false;
        };
        // Looked up two ways, as a pair of slots picked by the class's address: a walk up a UI
        // hierarchy meets a dozen classes, and a clash only costs a fresh cast.
        static constexpr int kSlotBits = 6;
        thread_local constinit std::array<Answer, size_t{1} << kSlotBits> answers{};
        const std::type_info& type = typeid(*component);
        const size_t slot = (reinterpret_cast<uintptr_t>(&type) * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits);
        Answer* answer = &answers[slot];
        if (answer->type != &type) {
            Answer* other = &answers[slot ^ 1];
            if (other->type == &type) {
                answer = other;
            } else {
                if (answer->type && !other->type) answer = other;
                *answer = {&type, dynamic_cast<T*>(component) != nullptr};
            }
        }
        return answer->is ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}
