#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/PhaseBits.h"

class Behaviour;

/// One loaded scene: the root objects and every behaviour in creation order. The frame phases
/// are called by the engine; game code creates, copies and destroys objects through it.
class Scene {
public:
    explicit Scene(std::string name);
    /// Tears everything down at once: OnDisable, then OnDestroy, of every live component.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    /// A new active object, as the last child of `parent` (or a new root).
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    /// A copy of `original` with its children and components, as the last child of `parent`
    /// (or a root), keeping the original's local pose. Copies wake at once when active.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    /// As above, placed at a world position and rotation.
    GameObject* Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                            GameObject* parent = nullptr);

    /// Deferred to the end of the frame; the object stays usable until then.
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* GetRoot(int index) const;
    /// The first object named `name`, depth first from the roots; inactive ones only on request.
    GameObject* FindByName(std::string_view name, bool includeInactive = false) const;
    /// An object by a path of names from a root ("HUD/Money/Label").
    GameObject* FindByPath(std::string_view path) const;
    /// The objects tagged `tag`, depth first from the roots; inactive ones only on request.
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag, bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    /// True while a scene builder runs: components attach without waking until `EndLoad`.
    bool loading() const { return loading_; }
    /// True while the scene is being torn down: its objects still exist, but game events (such
    /// as trigger exits) are no longer sent to them.
    bool unloading() const { return unloading_; }
    void BeginLoad() { loading_ = true; }
    /// Wakes every active component created during the load, in creation order.
    void EndLoad();

    // ---- frame phases (engine) ----
    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    /// Destroys what was asked for this frame (repeatedly, since OnDestroy may ask for more).
    void FlushDestroyed();

    /// Moves a root object (with its subtree) into `target`, e.g. the scene that outlives loads.
    void MoveRootTo(GameObject* root, Scene& target);

    /// Number of behaviours registered (live or not); for tests and diagnostics.
    size_t behaviourCount() const { return behaviours_.size() - removedBehaviours_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;

    // The per-frame phases, as bits: a behaviour whose type has nothing to do in a phase loses its
    // bit the first time it is called there, and the phase then passes over it without a look.
    static constexpr uint8_t kFixedUpdateHook = 1;
    static constexpr uint8_t kUpdateHook = 2;
    static constexpr uint8_t kLateUpdateHook = 4;
    struct BehaviourSlot {
        Behaviour* behaviour;
        uint8_t hooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook;
    };

    void RunPhase(uint8_t hook, const char* name, void (Behaviour::*phase)());
    void DropHook(const Behaviour& behaviour, uint8_t hook);
    /// Brings `running_` in step with a component that started or went live or idle.
    void SyncRunning(const Component& component);
    BehaviourSlot* SlotOf(const Behaviour& behaviour);
    void RegisterComponent(Component* component);
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    /// Both `Instantiate`s: the copy, placed at `pose` in the world when one is given.
    GameObject* Copy(const GameObject& original, GameObject* parent, const std::optional<Pose>& pose);
    /// Copies `original` into `copy`; `root` is the copy being made, skipped when it was placed
    /// inside the original (a gate leaf copied under itself).
    void CopyHierarchy(const GameObject& original, GameObject* copy, const GameObject* root, CloneMap& map,
                       std::vector<Component*>& created);
    void DestroyNow(GameObject* object);
    void AddBehaviour(Behaviour* behaviour);
    void DropBehaviour(Behaviour* behaviour);
    void ForgetComponent(Component* component);
    void ForgetSubtree(GameObject& object);
    std::vector<std::unique_ptr<GameObject>>& RootList() { return roots_; }

    template <class T>
    static void CollectOfType(const GameObject& object, bool includeInactive, std::vector<T*>& out);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<BehaviourSlot> behaviours_;  // creation order; holes closed at a flush now and then
    // Beside each slot, the phases it runs in now: its hooks while it is started, live and awake,
    // else none. Apart from the slots, so that a phase passes over thousands of idle behaviours
    // without reaching into them.
    PhaseBits running_;
    std::vector<Behaviour*> pendingStart_;
    // Something may start: a behaviour joined the waiting list or a component went live. Until
    // then the waiting list (behaviours on inactive objects, mostly) is not walked again.
    bool startsDue_ = false;
    std::vector<Behaviour*> startWalk_;  // RunPendingStarts' working list, kept for its capacity
    std::vector<Component*> loadQueue_;  // components created while loading
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    bool loading_ = false;
    bool unloading_ = false;
    size_t removedBehaviours_ = 0;  // holes in behaviours_ not yet closed
};

template <class T>
void Scene::CollectOfType(const GameObject& object, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !object.activeInHierarchy()) return;
    for (T* found : object.GetComponents<T>()) out.push_back(found);
    for (int i = 0; i < object.childCount(); ++i) CollectOfType(*object.GetChild(i), includeInactive, out);
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& root : roots_) CollectOfType(*root, includeInactive, found);
    return found;
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& root : roots_) {
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}
