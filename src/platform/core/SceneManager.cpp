/*
 * Keeps one active scene and one persistent scene, and swaps the active one on load. RequestLoad
 * only stores a name; ApplyPendingLoad later passes it to LoadNow, which tears down, resets the
 * statics, builds and then wakes, in that order. The static and free functions reach these scenes
 * through the current engine, or through the scene of the object they are given.
 */
#include "platform/core/SceneManager.h"

#include <spdlog/spdlog.h>
#include <utility>

#include "platform/Engine.h"
#include "platform/core/Misuse.h"
#include "platform/core/StaticReset.h"

SceneManager::SceneManager()
    : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")), active_(std::make_unique<Scene>("")) {}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::UnloadAll() {
    // The game's scene goes first: its behaviours may still call into the persistent frame.
    TearDownActive();
    persistent_.reset();
    active_.reset();
}

void SceneManager::TearDownActive() {
    std::unique_ptr<Scene> old = std::exchange(active_, std::make_unique<Scene>(""));
    old.reset();
}

void SceneManager::Register(std::string name, Builder build) { builders_[std::move(name)] = std::move(build); }

bool SceneManager::LoadNow(const std::string& name) {
    // Looked up before anything is torn down, so an unknown name leaves the running scene
    // untouched.
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        spdlog::error("no scene named '{}' to load", name);
        return false;
    }
    TearDownActive();
    // Runs after the old scene's OnDestroy calls, which may still use or write the statics, and
    // before the builder, which may set them.
    StaticReset::ResetAll();
    active_ = std::make_unique<Scene>(name);
    active_->BeginLoad();
    it->second(*active_);
    active_->EndLoad();
    return true;
}

void SceneManager::ApplyPendingLoad() {
    if (!pendingLoad_) return;
    const std::string name = std::move(*pendingLoad_);
    // Cleared before loading, so that a load requested while this one runs is kept for the next
    // call.
    pendingLoad_.reset();
    LoadNow(name);
}

void SceneManager::LoadScene(std::string name) { Engine::Current().scenes().RequestLoad(std::move(name)); }

Scene& SceneManager::GetActiveScene() { return Engine::Current().scenes().active(); }

void SceneManager::DontDestroyOnLoad(GameObject* root) {
    if (!root) return;
    // A scene's list owns only its roots; a child is owned through its parent and cannot move
    // alone.
    if (root->parent()) {
        HOLDOUT_MISUSE("only root objects outlive scene loads; '{}' has a parent", root->name());
        return;
    }
    root->scene().MoveRootTo(root, Engine::Current().scenes().persistent());
}

GameObject* CreateObject(std::string name, GameObject* parent) {
    Scene& scene = parent ? parent->scene() : SceneManager::GetActiveScene();
    return scene.CreateObject(std::move(name), parent);
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    Scene& scene = parent ? parent->scene() : SceneManager::GetActiveScene();
    return scene.Instantiate(original, parent);
}

GameObject* Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation, GameObject* parent) {
    Scene& scene = parent ? parent->scene() : SceneManager::GetActiveScene();
    return scene.Instantiate(original, position, rotation, parent);
}

void Destroy(GameObject* object) {
    if (object) object->scene().Destroy(object);
}

void Destroy(Component* component) {
    if (component) component->gameObject().scene().Destroy(component);
}
