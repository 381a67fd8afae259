#pragma once

#include "frame/OVBehaviour.h"
#include "platform/ui/UiEvent.h"

namespace Orvane {

class Map;
class MenuGame;
class MenuHome;
class MenuLose;
class MenuWin;

enum class States { None = 0, Home = 1, Playing = 2, Lose = 3, Win = 4 };

/// The game template's outer loop: home, play, and a win or a loss, one menu per state. Each
/// change reports the game's start and finish to the frame; entering Home loads the current
/// level's map.
class Game : public OVBehaviour {
public:
    /// Fired on every real change, with the new state.
    UiEvent<States> onStateChange;

    Ref<MenuHome> menuHome;
    Ref<MenuGame> menuGame;
    Ref<MenuLose> menuLose;
    Ref<MenuWin> menuWin;

    States state() const { return _state; }
    /// Changes the state and runs its entry (nothing when it is the current one).
    void state(States value);
    /// Replaces the loaded map by the map of the current level.
    void Reset();
    /// End the registered game's play; nothing outside Playing.
    static void Win();
    static void Lose();

    /// The map loaded now, or nullptr.
    Map* map() const { return map_.get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void HideAllMenus();

    States _state = States::None;
    Ref<Map> map_;
};

}  // namespace Orvane
