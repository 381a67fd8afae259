#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"

class Scene;

/// A scene object: name, tag, layer, active flag, transform, parent and ordered children, and the
/// components attached to it. Coordinates follow the game's convention: y up, +z forward, +x right;
/// Euler angles are degrees applied about z, then x, then y.
class GameObject final : public Object {
public:
    /// Use `Scene::CreateObject`; the scene owns every object.
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    Scene& scene() const { return *scene_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer, 0 to 31.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activation wakes and enables the components of the subtree (top-down); deactivation
    /// disables them and stops their behaviours' sequences.
    void SetActive(bool active);
    /// True once `Destroy` has been asked for this object or an ancestor. O(depth).
    bool destroyRequested() const;

    // ---- hierarchy ----
    GameObject* parent() const { return parent_; }
    /// Moves this object under `newParent` (nullptr: the scene root), as its last child. With
    /// `worldPositionStays` the world pose is kept, otherwise the local values are.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Child `index` in order, or nullptr when out of range.
    GameObject* GetChild(int index) const;
    /// The descendant reached by child indices in turn ({0, 1} = child 1 of child 0), or nullptr when
    /// one is missing; the empty path is this object. O(path length).
    GameObject* GetChildAt(std::initializer_list<int> path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// A descendant by a path of child names ("Model/Body"), or nullptr.
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject& ancestor) const;

    // ---- transform ----
    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 position) {
        localPosition_ = position;
        MarkTransformDirty();
    }
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 localEulerAngles() const;
    /// Kept exactly as given until the rotation is next changed another way.
    void SetLocalEulerAngles(glm::vec3 degrees);
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale) {
        localScale_ = scale;
        MarkTransformDirty();
    }

    glm::vec3 position() const { return WorldIsLocal() ? localPosition_ : glm::vec3(localToWorldMatrix()[3]); }
    void SetPosition(glm::vec3 position);
    glm::quat rotation() const { return WorldIsLocal() ? localRotation_ : WorldRotation(); }
    void SetRotation(glm::quat rotation);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    /// World scale as the product of the local scales up the chain; cached with the world matrix.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    /// Changes whenever this object's world pose or scale may have changed: its own transform, an
    /// ancestor's, or its parent. Equal values mean an unchanged pose, so that a system keeping a
    /// copy of it (physics) can pass over objects that did not move. O(1).
    uint64_t transformVersion() const { return transformVersion_; }

    /// Cached until this object's or an ancestor's transform changes.
    glm::mat4 localToWorldMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    glm::vec3 TransformDirection(glm::vec3 localDirection) const { return rotation() * localDirection; }
    /// Turns the object so that +z points at `worldPoint`; nothing happens when they coincide.
    void LookAt(glm::vec3 worldPoint, glm::vec3 worldUp = glm::vec3(0, 1, 0));
    void Translate(glm::vec3 worldDelta) { SetPosition(position() + worldDelta); }

    // ---- components ----
    /// Attaches a new component. On an active object outside a scene load it wakes at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    /// The first component of type T on this object, or nullptr.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// On this object or a descendant, depth first; inactive objects only with `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// On this object or an ancestor; inactive objects only with `includeInactive`.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    int componentCount() const { return static_cast<int>(components_.size()); }
    Component* GetComponentAt(int index) const { return components_[static_cast<size_t>(index)].get(); }

private:
    friend class Scene;
    friend class Component;

    void AttachComponent(std::unique_ptr<Component> component, std::unique_ptr<Component> (*cloner)(const Component&));
    void RefreshActiveInHierarchy(bool parentActive);
    glm::mat4 LocalMatrix() const;
    // A dirty object's descendants are always dirty too, so marking can stop at a dirty one. Each
    // object it reaches takes a new transform version: a dirty one's descendants took theirs as
    // they went dirty, and none of them has been read since.
    void MarkTransformDirty();
    void RefreshWorldCache() const;
    /// True when the parent's world pose is the identity (or there is no parent), so that world
    /// and local values are the same and can be read and written without the matrices: the
    /// groups that hold the game's crowds stand at the origin.
    bool WorldIsLocal() const {
        if (!parent_) return true;
        if (parent_->worldDirty_) parent_->RefreshWorldCache();
        return parent_->worldIsIdentity_;
    }
    glm::quat WorldRotation() const;
    std::unique_ptr<GameObject> DetachFromParent();
    std::vector<std::unique_ptr<GameObject>>& SiblingList() const;

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;

    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    glm::vec3 localEulerHint_{0.0f};
    bool eulerHintValid_ = true;
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    mutable bool worldDirty_ = true;
    mutable bool worldIsIdentity_ = false;  // refreshed with the world cache
    uint64_t transformVersion_ = 0;
    // The inverse is wanted far less often than the matrix (writes of world poses of children),
    // so it is worked out on demand and kept until the matrix changes.
    mutable glm::mat4 worldToLocalMatrix_{1.0f};
    mutable bool inverseDirty_ = true;
};

/// Degrees (applied about z, then x, then y) to a rotation, and back into [0, 360).
glm::quat EulerToQuat(glm::vec3 degrees);
glm::vec3 QuatToEuler(glm::quat rotation);

// ---- template definitions ----

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    std::unique_ptr<Component> (*cloner)(const Component&) = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
        cloner = [](const Component& original) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(original));
        };
    }
    AttachComponent(std::move(component), cloner);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* match = ComponentAs<T>(component.get())) return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* match = ComponentAs<T>(component.get())) found.push_back(match);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    for (T* own : GetComponents<T>()) found.push_back(own);
    for (const auto& child : children_) {
        for (T* below : child->GetComponentsInChildren<T>(includeInactive)) found.push_back(below);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* object = this; object; object = object->parent_) {
        if (!includeInactive && !object->activeInHierarchy_) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}
