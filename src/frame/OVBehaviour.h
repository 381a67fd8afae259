#pragma once

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"

namespace Orvane {

class Game;
class DataManager;
class ResourcesManager;
class Player;
class Cam;

namespace Playkit {
class OVManager;
}

/// Base of the game template's behaviours in the game scene. Each kind registers itself in a
/// static slot, so the others reach it without searching; the latest one created wins. The slots
/// are handles: they read as unset once their behaviour is gone.
class OVBehaviour : public Behaviour {
public:
    inline static Ref<Game> GAME;
    inline static Ref<DataManager> DATAMANAGER;
    inline static Ref<ResourcesManager> RESOURCESMANAGER;
    inline static Ref<Playkit::OVManager> OVMANAGER;
    inline static Ref<Player> PLAYER;
    inline static Ref<Cam> CAM;

    /// Set when the app quits.
    bool isQuitting = false;

    // Each property reads or writes the static slot of its kind.
    Game* game() const { return GAME.get(); }
    DataManager* dataManager() const { return DATAMANAGER.get(); }
    void dataManager(DataManager* value);
    ResourcesManager* resourcesManager() const { return RESOURCESMANAGER.get(); }
    Playkit::OVManager* ovManager() const { return OVMANAGER.get(); }
    void ovManager(Playkit::OVManager* value);
    Player* player() const { return PLAYER.get(); }
    void player(Player* value);
    Cam* cam() const { return CAM.get(); }
    void cam(Cam* value);

    /// The game, data manager, resources manager, player and camera slots are all set (the
    /// locator is not part of the test).
    static bool IsInit() { return GAME && DATAMANAGER && RESOURCESMANAGER && PLAYER && CAM; }

protected:
    /// The creation step: copies the live locator into the shortcut when it is unset.
    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    virtual void OnDestroyNotQuitting() {}
};

/// Marks the player of a template game.
class Player : public OVBehaviour {
protected:
    void Awake() override;
};

/// The template's camera.
class Cam : public OVBehaviour {
public:
    Ref<GameObject> ovCamera;

protected:
    void Awake() override;
};

/// Marks the root object of a loaded map.
class Map : public OVBehaviour {};

/// An empty marker behaviour.
class Shortcut : public OVBehaviour {};

}  // namespace Orvane
