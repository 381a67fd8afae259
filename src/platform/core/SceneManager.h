#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Scene.h"

/// Scenes by name, the active one, and the scene of objects that outlive loads.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();
    /// Tears down the active scene, then the persistent one; nothing may be used afterwards.
    void UnloadAll();

    /// Makes `name` loadable; `build` creates its objects (they wake after it returns).
    void Register(std::string name, Builder build);
    bool IsRegistered(const std::string& name) const { return builders_.count(name) > 0; }
    /// Replaces the active scene now: tears the old one down, resets the game statics, builds the
    /// new one. An unknown name logs an error, changes nothing and returns false.
    bool LoadNow(const std::string& name);
    /// Asks for a load at the end of this frame (the game's way to load or reload).
    void RequestLoad(std::string name) { pendingLoad_ = std::move(name); }
    void ApplyPendingLoad();

    /// The active scene; an empty one named "" before the first load.
    Scene& active() { return *active_; }
    Scene& persistent() { return *persistent_; }
    /// Calls `phase` on the persistent scene, then the active one.
    template <class Phase>
    void ForEachScene(Phase&& phase) {
        phase(*persistent_);
        phase(*active_);
    }

    // The game's calls, on the current engine.
    static void LoadScene(std::string name);
    static Scene& GetActiveScene();
    /// Moves a root object and its subtree into the scene that survives loads.
    static void DontDestroyOnLoad(GameObject* root);

private:
    // Destroys the active scene while an empty stand-in is the active one, so that teardown code
    // that asks for the active scene still gets one; whatever it makes there dies with the stand-in.
    void TearDownActive();

    std::map<std::string, Builder> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::optional<std::string> pendingLoad_;
};

/// Shorthands for the game. New objects and copies go into `parent`'s scene, else the active one
/// (wherever the original lives); destruction goes to the object's own scene.
GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                        GameObject* parent = nullptr);
void Destroy(GameObject* object);
void Destroy(Component* component);
