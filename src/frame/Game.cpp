/*
 * Runs the game as a small state machine whose setter does the work: it stores the new state,
 * tells the listeners, then runs that state's entry, which reports to the frame and swaps the
 * visible menu. Start moves the registered game from None to Home, and Home's entry calls Reset to
 * build the map. Win and Lose act only while playing, so one play cannot end twice.
 */
#include "frame/Game.h"

#include "frame/AMenu.h"
#include "frame/DataManager.h"
#include "frame/OVManager.h"
#include "frame/ResourcesManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace Orvane {

void Game::Awake() {
    OVBehaviour::Awake();
    GAME = this;
}

void Game::Start() {
    if (GAME) GAME->state(States::Home);
}

void Game::HideAllMenus() {
    for (AMenu* menu : {static_cast<AMenu*>(menuHome.get()), static_cast<AMenu*>(menuGame.get()),
                        static_cast<AMenu*>(menuLose.get()), static_cast<AMenu*>(menuWin.get())}) {
        if (menu) menu->Hide();
    }
}

void Game::state(States value) {
    if (value == _state) return;
    // Stored before the listeners run, so they read the new state and setting it again does
    // nothing.
    _state = value;
    onStateChange.Invoke(value);
    Playkit::OVManager* frame = ovManager();
    switch (value) {
        case States::Home:
            HideAllMenus();
            if (menuHome) menuHome->Display();
            Reset();
            break;
        case States::Playing:
            if (frame && dataManager()) frame->OnGameStarted(dataManager()->GetLevel());
            HideAllMenus();
            if (menuGame) menuGame->Display();
            break;
        case States::Lose:
            if (frame) frame->OnGameFinished(false, 0.0f);
            HideAllMenus();
            if (menuLose) menuLose->Display();
            break;
        case States::Win:
            if (resourcesManager()) resourcesManager()->ClearMapLast();
            if (frame) frame->OnGameFinished(true, 0.0f);
            // Advances only after the finish is reported, so the frame hears it while the level is
            // still the one played; the next map loads on the next entry to Home.
            if (dataManager()) dataManager()->NextLevel();
            HideAllMenus();
            if (menuWin) menuWin->Display();
            break;
        case States::None:
            break;
    }
}

void Game::Win() {
    if (GAME && GAME->state() == States::Playing) GAME->state(States::Win);
}

void Game::Lose() {
    if (GAME && GAME->state() == States::Playing) GAME->state(States::Lose);
}

void Game::Reset() {
    if (map_) Destroy(&map_->gameObject());
    map_ = nullptr;
    ResourcesManager* loader = resourcesManager();
    Map* chosen = loader ? loader->GetMap() : nullptr;
    if (chosen) {
        // The game owns a copy, so destroying it at the next Reset leaves the loader's map alone.
        GameObject* copy = Instantiate(chosen->gameObject(), &gameObject());
        copy->SetActive(true);
        map_ = copy->GetComponent<Map>();
    }
    if (loader) loader->UnloadUnusedAssets();
}

}  // namespace Orvane
