/*
 * Keeps a tree of objects with parent-relative transforms, and works out world poses and effective
 * activity from it. Transform writes end in `MarkTransformDirty`, which flags the subtree; a later
 * world read rebuilds the cache, ancestors first. World-space setters convert through the parent
 * and store local values only. Activity is pushed down at once instead: `SetActive` and
 * `SetParent` call `RefreshActiveInHierarchy`, which runs the components' callbacks before it
 * visits the children. An object is owned by the list it stands in, either its parent's children
 * or the scene's roots.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Misuse.h"
#include "platform/core/Scene.h"

namespace {

// Degrees in one radian: multiply to get degrees, divide to get radians.
constexpr float kDegrees = 57.29577951308232f;

// `fmod` keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270; 725
// gives 5 directly.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod can leave a value that rounds to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Kept for the program's life, so that switching objects on and off allocates nothing once the
// stack has grown to the deepest hierarchy.
std::vector<Ref<GameObject>>& RefreshStack() {
    static std::vector<Ref<GameObject>> stack;
    return stack;
}

// A turn about one of the unit axes. A turn of +0 is the identity exactly as the sine and cosine
// would make it, without working them out: most of the game's rotations are about one axis (yaw).
glm::quat AboutAxis(float radians, glm::vec3 axis) {
    // -0 compares equal to 0, hence the sign bit test: a turn of -0 takes the long way, where the
    // sine keeps its minus sign.
    if (radians == 0.0f && !std::signbit(radians)) return {1.0f, 0.0f, 0.0f, 0.0f};
    return glm::angleAxis(radians, axis);
}

}  // namespace

glm::quat EulerToQuat(glm::vec3 degrees) {
    const glm::vec3 r = degrees / kDegrees;
    // The rightmost factor acts first. `QuatToEuler` is derived from this same order, so the two
    // must change together.
    return AboutAxis(r.y, glm::vec3(0, 1, 0)) * AboutAxis(r.x, glm::vec3(1, 0, 0)) * AboutAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 QuatToEuler(glm::quat rotation) {
    // R = Ry * Rx * Rz; glm matrices are column-major, so R[row][col] is m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Row 1 of R is (cos x sin z, cos x cos z, -sin x). The root below is therefore |cos x|, which
    // keeps the pitch within -90..90 before wrapping: -10 comes out as 350.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // atan2 rather than asin: asin loses a fiftieth of a degree in float near straight up or down.
    const float x = std::atan2(sinX, std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]));
    float y;
    float z;
    // Beyond this limit, about a quarter of a degree from vertical, cos x nearly vanishes and with
    // it both arguments of each `atan2` here, so yaw and roll can no longer be told apart.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        // Pitch 90, yaw 30 and roll 10 read back as (90, 20, 0), the same rotation in other
        // angles.
        z = 0.0f;
    }
    return {WrapDegrees(x * kDegrees), WrapDegrees(y * kDegrees), WrapDegrees(z * kDegrees)};
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        HOLDOUT_MISUSE("layer {} of '{}' is outside 0..31; kept {}", layer, name_, layer_);
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent only the object's own flag changes; its components hear of it when
    // the parent becomes active.
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// An unchanged effective state ends the walk, so a subtree switched off by its own flag is passed
// over. The new state is stored before any callback runs, so that a nested `SetActive` compares
// against it.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool nowActive = parentActive && activeSelf_;
    if (nowActive == activeInHierarchy_) return;
    activeInHierarchy_ = nowActive;

    // Components first, top-down; a callback may add components (appended) or toggle us again.
    const size_t count = components_.size();
    // Components added by a callback lie beyond `count` and are left out: `AttachComponent` has
    // already activated them if the object is active. Indexing survives the growth of the vector.
    for (size_t i = 0; i < count && activeInHierarchy_ == nowActive; ++i) {
        Component* component = components_[i].get();
        if (nowActive) {
            component->Activate();
        } else {
            component->GoIdle();
        }
    }
    // A callback toggled the object, and that nested refresh has already dealt with the children;
    // going on would work from an outdated state.
    if (activeInHierarchy_ != nowActive) return;

    // The children as they are now, since callbacks may re-parent them. The nested refreshes share
    // one stack: each level appends its children, walks its own stretch by index and drops it.
    std::vector<Ref<GameObject>>& stack = RefreshStack();
    const size_t begin = stack.size();
    for (const auto& child : children_) stack.emplace_back(child.get());
    const size_t end = stack.size();
    for (size_t i = begin; i < end; ++i) {
        // A child destroyed meanwhile reads as null, and one moved elsewhere was refreshed by its
        // own `SetParent`. The stack is indexed afresh each time because nested levels may
        // reallocate it.
        if (GameObject* live = stack[i].get(); live && live->parent_ == this)
            live->RefreshActiveInHierarchy(activeInHierarchy_);
    }
    stack.resize(begin);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() const {
    return parent_ ? parent_->children_ : scene_->RootList();
}

// The object must be in its sibling list. For the moment the returned pointer is its only owner,
// so dropping it would destroy the object.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto& siblings = SiblingList();
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

bool GameObject::destroyRequested() const {
    for (const GameObject* object = this; object; object = object->parent_) {
        if (object->destroyRequested_) return true;
    }
    return false;
}

// The walk starts at the object itself, so it counts as its own child; `SetParent` relies on this
// to refuse putting an object under itself.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* object = this; object; object = object->parent_) {
        if (object == &ancestor) return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) {
        HOLDOUT_MISUSE("cannot put '{}' under its own descendant '{}'", name_, newParent->name_);
        return;
    }
    if (newParent && newParent->scene_ != scene_) {
        HOLDOUT_MISUSE("cannot put '{}' under '{}' of another scene", name_, newParent->name_);
        return;
    }
    // Read before the move, since afterwards these would be worked out from the new parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();

    std::unique_ptr<GameObject> self = DetachFromParent();
    parent_ = newParent;
    // `SiblingList` follows `parent_`, so the new parent has to be set first.
    SiblingList().push_back(std::move(self));
    MarkTransformDirty();

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Scale is divided out per axis: world scale 6 under a parent of 2 becomes local 3. An
        // axis the parent flattens to 0 gets 0 instead of a division by zero.
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        SetLocalScale(glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                                parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                                parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f));
    }
    // Comes last so that callbacks find the object in its new place with its final pose.
    RefreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

GameObject* GameObject::GetChildAt(std::initializer_list<int> path) const {
    const GameObject* object = this;
    for (int index : path) {
        object = object->GetChild(index);
        if (!object) return nullptr;
    }
    return const_cast<GameObject*>(object);
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = SiblingList();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

// The index is the place after the move: A moved to 2 in [A, B, C, D] gives [B, C, A, D]. Values
// out of range are clamped to the ends.
void GameObject::SetSiblingIndex(int index) {
    auto& siblings = SiblingList();
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    auto self = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1); }

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Each step settles on the first child of that name and never goes back: with two children "A",
// "A/B" fails if only the second has a "B". An empty path gives this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name_ == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

void GameObject::SetLocalRotation(glm::quat rotation) {
    localRotation_ = glm::normalize(rotation);
    eulerHintValid_ = false;
    MarkTransformDirty();
}

glm::vec3 GameObject::localEulerAngles() const {
    return eulerHintValid_ ? localEulerHint_ : QuatToEuler(localRotation_);
}

// Sets the quaternion directly, because `SetLocalRotation` would drop the hint. With it, 370 reads
// back as 370; without it, as about 10.
void GameObject::SetLocalEulerAngles(glm::vec3 degrees) {
    localRotation_ = EulerToQuat(degrees);
    localEulerHint_ = degrees;
    eulerHintValid_ = true;
    MarkTransformDirty();
}

void GameObject::MarkTransformDirty() {
    // Raised even when the object is already dirty, so that two writes without a read between them
    // still give two versions.
    ++transformVersion_;
    if (worldDirty_) return;
    worldDirty_ = true;
    for (const auto& child : children_) child->MarkTransformDirty();
}

glm::mat4 GameObject::LocalMatrix() const {
    // Translation × rotation × scale, written out: the rotation's columns scaled, the position last.
    glm::mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = glm::vec4(localPosition_, 1.0f);
    return local;
}

void GameObject::RefreshWorldCache() const {
    if (!worldDirty_) return;
    // `WorldIsLocal` refreshes a dirty parent first, so the rebuild climbs as far as the ancestors
    // are dirty.
    const bool local = WorldIsLocal();
    worldMatrix_ = local ? LocalMatrix() : parent_->localToWorldMatrix() * LocalMatrix();
    worldRotation_ = local ? localRotation_ : parent_->rotation() * localRotation_;
    worldScale_ = local ? localScale_ : parent_->lossyScale() * localScale_;
    // The comparison is exact. A pose that is merely close to the identity takes the matrix path,
    // which costs time but not correctness.
    worldIsIdentity_ = local && localPosition_ == glm::vec3(0.0f) &&
                       localRotation_ == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) && localScale_ == glm::vec3(1.0f);
    worldDirty_ = false;
    inverseDirty_ = true;
}

glm::mat4 GameObject::localToWorldMatrix() const {
    RefreshWorldCache();
    return worldMatrix_;
}

void GameObject::SetPosition(glm::vec3 position) {
    SetLocalPosition(WorldIsLocal() ? position : parent_->InverseTransformPoint(position));
}

glm::quat GameObject::WorldRotation() const {
    RefreshWorldCache();
    return worldRotation_;
}

void GameObject::SetRotation(glm::quat rotation) {
    // World is parent times local, so local is the parent's inverse times world: under a parent
    // yawed 90, a world yaw of 120 is stored as 30.
    SetLocalRotation(WorldIsLocal() ? rotation : glm::inverse(parent_->rotation()) * rotation);
}

// Only a root object can return its angles as they were given; under a parent they are derived
// from the world rotation and wrapped.
glm::vec3 GameObject::eulerAngles() const { return parent_ ? QuatToEuler(rotation()) : localEulerAngles(); }

void GameObject::SetEulerAngles(glm::vec3 degrees) {
    if (parent_) {
        SetRotation(EulerToQuat(degrees));
    } else {
        SetLocalEulerAngles(degrees);
    }
}

glm::vec3 GameObject::lossyScale() const {
    if (WorldIsLocal()) return localScale_;
    RefreshWorldCache();
    return worldScale_;
}

glm::vec3 GameObject::TransformPoint(glm::vec3 localPoint) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 GameObject::InverseTransformPoint(glm::vec3 worldPoint) const {
    // Must precede the test below, since rebuilding the matrix is what marks the inverse as
    // outdated.
    RefreshWorldCache();
    if (inverseDirty_) {
        worldToLocalMatrix_ = glm::inverse(worldMatrix_);
        inverseDirty_ = false;
    }
    return glm::vec3(worldToLocalMatrix_ * glm::vec4(worldPoint, 1.0f));
}

void GameObject::LookAt(glm::vec3 worldPoint, glm::vec3 worldUp) {
    const glm::vec3 direction = worldPoint - position();
    // The length is squared, so this means closer than a millionth of a unit, too short to give a
    // direction.
    if (glm::dot(direction, direction) < 1e-12f) return;
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 right = glm::cross(worldUp, forward);
    if (glm::dot(right, right) < 1e-12f) {
        // Looking along the up axis: any right-hand side will do.
        right = glm::cross(glm::vec3(0, 0, 1), forward);
        // Reached when the up axis is itself z, where the first substitute vanishes too.
        if (glm::dot(right, right) < 1e-12f) right = glm::vec3(1, 0, 0);
    }
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(forward, right);
    // The columns are where x, y and z end up. `up` was recomputed from the other two, so they are
    // perpendicular even if `worldUp` was tilted.
    SetRotation(glm::quat_cast(glm::mat3(right, up, forward)));
}

void GameObject::AttachComponent(std::unique_ptr<Component> component,
                                 std::unique_ptr<Component> (*cloner)(const Component&)) {
    Component* raw = component.get();
    raw->owner_ = this;
    raw->cloner_ = cloner;
    components_.push_back(std::move(component));
    scene_->RegisterComponent(raw);
    // Owner and registration are in place before this call, which may run the component's own
    // code.
    if (activeInHierarchy_) raw->Activate();
}
