/*
 * Owns a tree of game objects and drives the callbacks of their behaviours through a frame. Each
 * registered behaviour has a slot in behaviours_, and running_ keeps matching bits for the phases
 * to walk, set once RunPendingStarts has started the behaviour and while it stays live and awake.
 * Destroy just queues a request; FlushDestroyed frees the objects and may renumber slots, so it
 * must run outside the phases and broadcasts. Callbacks may create, move or destroy objects, which
 * is why many loops here go by index, fixed count or Ref.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Behaviour.h"
#include "platform/core/Misuse.h"
#include "platform/core/SafeCall.h"

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Set before the first callback runs. The loop tests roots_ afresh each time, so a root
    // created by an OnDestroy is torn down too.
    unloading_ = true;
    while (!roots_.empty()) DestroyNow(roots_.back().get());
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    if (parent && &parent->scene() != this) {
        HOLDOUT_MISUSE("'{}' cannot be created under '{}' of another scene", name, parent->name());
        parent = nullptr;
    }
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    raw->parent_ = parent;
    raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    return raw;
}

GameObject* Scene::GetRoot(int index) const {
    if (index < 0 || index >= rootCount()) return nullptr;
    return roots_[static_cast<size_t>(index)].get();
}

// Works parent before child, filling `map` with pairs of original and copy. It leaves OnCloned to
// Copy, since a component may refer to a part of the tree that is not copied yet.
void Scene::CopyHierarchy(const GameObject& original, GameObject* copy, const GameObject* root, CloneMap& map,
                          std::vector<Component*>& created) {
    map.Add(&original, copy);
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->activeInHierarchy_ = false;  // nothing wakes until the whole copy exists
    copy->localPosition_ = original.localPosition_;
    copy->localRotation_ = original.localRotation_;
    copy->localScale_ = original.localScale_;
    copy->localEulerHint_ = original.localEulerHint_;
    copy->eulerHintValid_ = original.eulerHintValid_;
    for (const auto& component : original.components_) {
        if (!component->cloner_) {
            HOLDOUT_MISUSE("a component of '{}' cannot be copied and was left out", original.name_);
            continue;
        }
        std::unique_ptr<Component> clone = component->cloner_(*component);
        Component* raw = clone.get();
        map.Add(component.get(), raw);
        copy->AttachComponent(std::move(clone), component->cloner_);
        created.push_back(raw);
    }
    std::vector<const GameObject*> children;
    for (const auto& child : original.children_) {
        // Copying P under itself has already put the copy C among P's children. Following C would
        // give it a new child to copy each time, without end.
        if (child.get() != root) children.push_back(child.get());
    }
    for (const GameObject* child : children) {
        GameObject* childCopy = CreateObject(child->name_, copy);
        CopyHierarchy(*child, childCopy, root, map, created);
    }
}

GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent) {
    return Copy(original, parent, std::nullopt);
}

GameObject* Scene::Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation, GameObject* parent) {
    return Copy(original, parent, Pose{position, rotation});
}

GameObject* Scene::Copy(const GameObject& original, GameObject* parent, const std::optional<Pose>& pose) {
    GameObject* copy = CreateObject(original.name_, parent);
    CloneMap map;
    std::vector<Component*> created;
    CopyHierarchy(original, copy, copy, map, created);
    if (pose) {
        copy->SetPosition(pose->position);
        copy->SetRotation(pose->rotation);
    }
    // The order matters: pose first, then OnCloned with the complete map, and the refresh last, so
    // that components wake in their final place.
    for (Component* component : created) {
        SafeCall("OnCloned", component->owner_, [component, &map] { component->OnCloned(map); });
    }
    copy->RefreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
    return copy;
}

// A behaviour gets its slot and its place in the waiting list even during a load, but no phase
// calls it yet, as SyncRunning gives it no bits until started_ is set.
void Scene::RegisterComponent(Component* component) {
    if (loading_) loadQueue_.push_back(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
        AddBehaviour(behaviour);
        pendingStart_.push_back(behaviour);
        startsDue_ = true;
    }
}

void Scene::EndLoad() {
    // Cleared first, so that components attached while others wake are not queued again. The Refs
    // below skip one that is gone by its turn.
    loading_ = false;
    std::vector<Component*> queue = std::move(loadQueue_);
    loadQueue_.clear();
    std::vector<Ref<Component>> refs(queue.begin(), queue.end());
    for (const auto& ref : refs) {
        if (Component* component = ref.get()) component->Activate();
    }
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    destroyObjects_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyRequested_) return;
    component->destroyRequested_ = true;
    destroyComponents_.emplace_back(component);
}

GameObject* Scene::FindByName(std::string_view name, bool includeInactive) const {
    std::vector<const GameObject*> stack;
    // Pushed last to first so that they pop first to last: roots A (with child A1) and B are
    // visited as A, A1, B. Skipping an inactive object skips its subtree, whose objects are then
    // never pushed.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const GameObject* object = stack.back();
        stack.pop_back();
        if (!includeInactive && !object->activeInHierarchy()) continue;
        if (object->name() == name) return const_cast<GameObject*>(object);
        for (int i = object->childCount() - 1; i >= 0; --i) stack.push_back(object->GetChild(i));
    }
    return nullptr;
}

GameObject* Scene::FindByPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    // Roots may share a name, so a failed search under one goes on to the next. "HUD/Money/Label"
    // looks for the root "HUD" and passes "Money/Label" to Find.
    for (const auto& root : roots_) {
        if (root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindObjectsWithTag(std::string_view tag, bool includeInactive) const {
    std::vector<GameObject*> found;
    std::vector<const GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const GameObject* object = stack.back();
        stack.pop_back();
        if (!includeInactive && !object->activeInHierarchy()) continue;
        if (object->CompareTag(tag)) found.push_back(const_cast<GameObject*>(object));
        for (int i = object->childCount() - 1; i >= 0; --i) stack.push_back(object->GetChild(i));
    }
    return found;
}

void Scene::RunPendingStarts() {
    if (pendingStart_.empty() || !startsDue_) return;
    // Cleared before the walk, so that a behaviour created by one of these Starts sets it again
    // and gets its turn on the next call.
    startsDue_ = false;
    // Walk the waiting list as it stands; behaviours created by these Starts join pendingStart_
    // meanwhile. The two lists trade places, so the steady state allocates nothing.
    startWalk_.swap(pendingStart_);
    size_t waiting = 0;
    for (size_t i = 0; i < startWalk_.size(); ++i) {
        Behaviour* behaviour = startWalk_[i];
        if (behaviour->started_) continue;
        if (behaviour->isActiveAndEnabled()) {
            // Marked before the call, so a Start that throws is not run again. The bits are set in
            // the behaviour's present scene, which an earlier Start may have changed.
            behaviour->started_ = true;
            behaviour->gameObject().scene().SyncRunning(*behaviour);
            SafeCall("Start", behaviour->owner_, [behaviour] { behaviour->Start(); });
        } else if (Scene& home = behaviour->gameObject().scene(); &home == this) {
            // Packs the inactive ones to the front. If A and C are inactive, B starts and D is
            // created meanwhile, the list A, B, C becomes A, C and, with the newcomer appended, A,
            // C, D.
            startWalk_[waiting++] = behaviour;
        } else {
            home.pendingStart_.push_back(behaviour);  // moved by a Start before this one
            home.startsDue_ = true;
        }
    }
    startWalk_.resize(waiting);
    startWalk_.insert(startWalk_.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_.swap(startWalk_);
    startWalk_.clear();
}

// Each phase walks the behaviours that existed when it began; destruction is deferred, so every
// pointer stays valid until FlushDestroyed.
void Scene::FixedUpdate() { RunPhase(kFixedUpdateHook, "FixedUpdate", &Behaviour::FixedUpdate); }

void Scene::Update() { RunPhase(kUpdateHook, "Update", &Behaviour::Update); }

void Scene::LateUpdate() { RunPhase(kLateUpdateHook, "LateUpdate", &Behaviour::LateUpdate); }

void Scene::RunPhase(uint8_t hook, const char* name, void (Behaviour::*phase)()) {
    // The end is fixed here, so behaviours added by a callback wait for the next pass. Each slot
    // is looked up by number at its turn because an addition may reallocate behaviours_. It is no
    // hole, since DropBehaviour clears the bits along with the pointer.
    running_.ForEach(hook, behaviours_.size(), [this, name, phase](size_t slot) {
        Behaviour* behaviour = behaviours_[slot].behaviour;
        SafeCall(name, behaviour->owner_, [behaviour, phase] { (behaviour->*phase)(); });
    });
}

Scene::BehaviourSlot* Scene::SlotOf(const Behaviour& behaviour) {
    if (behaviour.sceneSlot_ >= behaviours_.size()) return nullptr;
    BehaviourSlot& slot = behaviours_[behaviour.sceneSlot_];
    // A slot counts only while it still names this behaviour; after DropBehaviour the answer is
    // null and the callers do nothing.
    return slot.behaviour == &behaviour ? &slot : nullptr;
}

void Scene::DropHook(const Behaviour& behaviour, uint8_t hook) {
    if (BehaviourSlot* slot = SlotOf(behaviour)) {
        // Taken from the slot as well as from running_, or the next SyncRunning would bring it
        // back. Dropping FixedUpdate from the full mask leaves 7 & ~1 = 6, Update and LateUpdate.
        slot->hooks &= static_cast<uint8_t>(~hook);
        running_.Set(behaviour.sceneSlot_, running_.Get(behaviour.sceneSlot_) & static_cast<uint8_t>(~hook));
    }
}

void Scene::SyncRunning(const Component& component) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    if (!behaviour) return;
    if (const BehaviourSlot* slot = SlotOf(*behaviour)) {
        running_.Set(
            behaviour->sceneSlot_,
            behaviour->started_ && behaviour->isActiveAndEnabled() && !behaviour->asleep_ ? slot->hooks : uint8_t{0});
    }
}

void Scene::BroadcastPause(bool paused) {
    // Walks the slots rather than running_, so active behaviours that are asleep or not yet
    // started are told too. Null slots are holes.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i].behaviour;
        if (behaviour && behaviour->isActiveAndEnabled()) {
            SafeCall("OnApplicationPause", behaviour->owner_,
                     [behaviour, paused] { behaviour->OnApplicationPause(paused); });
        }
    }
}

void Scene::BroadcastQuit() {
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i].behaviour;
        if (behaviour && behaviour->isActiveAndEnabled()) {
            SafeCall("OnApplicationQuit", behaviour->owner_, [behaviour] { behaviour->OnApplicationQuit(); });
        }
    }
}

void Scene::FlushDestroyed() {
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        std::vector<Ref<Component>> components = std::move(destroyComponents_);
        std::vector<Ref<GameObject>> objects = std::move(destroyObjects_);
        destroyComponents_.clear();
        destroyObjects_.clear();
        for (const auto& ref : components) {
            Component* component = ref.get();
            if (!component) continue;
            component->GoIdle();
            if (component->awoken_) SafeCall("OnDestroy", component->owner_, [component] { component->OnDestroy(); });
            // The owner is asked for its scene, as MoveRootTo may have moved it since the request
            // was queued. Forgetting must precede the erase, which frees the component, or the
            // scene's lists would keep a dangling pointer.
            component->owner_->scene().ForgetComponent(component);
            auto& list = component->owner_->components_;
            list.erase(
                std::find_if(list.begin(), list.end(), [component](const auto& p) { return p.get() == component; }));
        }
        for (const auto& ref : objects) {
            if (GameObject* object = ref.get()) object->scene().DestroyNow(object);
        }
    }
    // The list keeps the holes of removed behaviours (passed over by every phase) until they are a
    // quarter of it: closing them walks the whole list, which a frame that loses one coin out of
    // thousands should not pay.
    if (removedBehaviours_ > 0 && removedBehaviours_ * 4 >= behaviours_.size()) {
        // Reached with 25 holes among 100 slots (25 * 4 >= 100), not with 24. The rest slide down
        // in order: A, hole, B becomes A, B, and B's sceneSlot_ goes from 2 to 1. As `kept` never
        // passes `i`, no slot is overwritten before it is read.
        size_t kept = 0;
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            if (!behaviours_[i].behaviour) continue;
            behaviours_[kept] = behaviours_[i];
            running_.Set(kept, running_.Get(i));
            behaviours_[kept].behaviour->sceneSlot_ = kept;
            ++kept;
        }
        behaviours_.resize(kept);
        running_.Resize(kept);
        removedBehaviours_ = 0;
    }
}

void Scene::AddBehaviour(Behaviour* behaviour) {
    behaviour->sceneSlot_ = behaviours_.size();
    behaviours_.push_back(BehaviourSlot{behaviour});
    // running_ needs room for the slot before SyncRunning writes to it. A new slot has all three
    // hooks, so a behaviour moved between scenes regains those it had dropped.
    running_.Resize(behaviours_.size());
    SyncRunning(*behaviour);
}

void Scene::DropBehaviour(Behaviour* behaviour) {
    if (BehaviourSlot* slot = SlotOf(*behaviour)) {
        // Leaves a hole instead of erasing, so that the numbers of later slots stay valid, even
        // during a phase.
        running_.Set(behaviour->sceneSlot_, 0);
        *slot = BehaviourSlot{nullptr};
        ++removedBehaviours_;
    }
}

void Scene::ForgetComponent(Component* component) {
    auto* behaviour = dynamic_cast<Behaviour*>(component);
    if (!behaviour) return;
    std::erase(pendingStart_, behaviour);
    DropBehaviour(behaviour);
}

void Scene::ForgetSubtree(GameObject& object) {
    std::unordered_set<const Component*> dead;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* current = stack.back();
        stack.pop_back();
        for (const auto& component : current->components_) {
            dead.insert(component.get());
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) DropBehaviour(behaviour);
        }
        for (const auto& child : current->children_) stack.push_back(child.get());
    }
    if (!pendingStart_.empty()) std::erase_if(pendingStart_, [&dead](Behaviour* b) { return dead.count(b) > 0; });
    // A scene torn down before its load ended still queues components of every kind.
    if (!loadQueue_.empty()) std::erase_if(loadQueue_, [&dead](Component* c) { return dead.count(c) > 0; });
}

void Scene::DestroyNow(GameObject* object) {
    // Disable, then OnDestroy, top-down through the subtree, before anything is freed.
    std::vector<Ref<GameObject>> subtree;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* current = stack.back();
        stack.pop_back();
        current->destroyRequested_ = true;
        subtree.emplace_back(current);
        for (int i = current->childCount() - 1; i >= 0; --i) stack.push_back(current->GetChild(i));
    }
    for (const auto& ref : subtree) {
        GameObject* current = ref.get();
        if (!current) continue;
        for (size_t i = 0; i < current->components_.size(); ++i) {
            Component* component = current->components_[i].get();
            component->destroyRequested_ = true;
            component->GoIdle();
        }
    }
    for (const auto& ref : subtree) {
        GameObject* current = ref.get();
        if (!current) continue;
        for (size_t i = 0; i < current->components_.size(); ++i) {
            Component* component = current->components_[i].get();
            if (component->awoken_) SafeCall("OnDestroy", component->owner_, [component] { component->OnDestroy(); });
        }
    }
    // The lists let go of the subtree while its components still exist to be walked. `owned` then
    // takes the object out of the tree and frees it with its subtree on return.
    ForgetSubtree(*object);
    std::unique_ptr<GameObject> owned = object->DetachFromParent();
}

void Scene::MoveRootTo(GameObject* root, Scene& target) {
    if (!root || root->parent_ || &root->scene() != this || &target == this) return;
    auto it = std::find_if(roots_.begin(), roots_.end(), [root](const auto& p) { return p.get() == root; });
    if (it == roots_.end()) return;
    // Keeps the tree alive while neither scene lists it.
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);

    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* current = stack.back();
        stack.pop_back();
        current->scene_ = &target;
        for (const auto& component : current->components_) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                // Must come first: AddBehaviour overwrites the sceneSlot_ by which the old slot is
                // found.
                DropBehaviour(behaviour);
                target.AddBehaviour(behaviour);
                // The erase finds nothing while RunPendingStarts holds the behaviour in
                // startWalk_. If its turn is still to come, that walk starts it or hands it to the
                // new scene, so adding it here would list it twice.
                if (!behaviour->started_ && std::erase(pendingStart_, behaviour) > 0) {
                    target.pendingStart_.push_back(behaviour);
                    target.startsDue_ = true;
                }
            }
        }
        for (const auto& child : current->children_) stack.push_back(child.get());
    }
    target.roots_.push_back(std::move(owned));
}
