#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/StaticReset.h"

class GameObject;
class Text;

/// The game's screen-space interface. For now it holds the money and gem counters with their HUD
/// labels, the world-arrow check, the panel flag and the scene restart; the settings and shop
/// panels and the ad-break cadence are not written yet.
class UIManager : public Behaviour {
public:
    inline static Ref<UIManager> uIManager;

    /// (scene) HUD counter group: child 0 holds the money label (on its child 0), child 1 the gem label.
    Ref<GameObject> resources;

    /// True while a panel is open. No panel exists yet, so it stays false unless set from outside.
    inline static bool panelActive = false;

    inline static int moneyAmount = 0;
    inline static int gemAmount = 0;
    inline static Ref<Text> moneyText;
    inline static Ref<Text> gemText;

    inline static StaticReset resetStatics{[] {
        uIManager = nullptr;
        panelActive = false;
        moneyAmount = gemAmount = 0;
        moneyText = gemText = nullptr;
    }};

    /// Adds a signed amount to the money balance, writes it to the store and the HUD.
    static void SetMoney(int money);
    /// Adds a signed amount to the gem balance, writes it to the store and the HUD.
    static void SetGem(int gem);
    /// Shows the world arrow while the gems would pay the next world's pad, else hides it.
    static void CheckWorldTutorial();
    /// Starts the ad-break cadence with 10 extra seconds. Stand-in: does nothing yet.
    void CallInter();
    /// Reloads the game scene; everything is rebuilt from the store.
    void Restart();

protected:
    void Awake() override;
    void Start() override;
};
