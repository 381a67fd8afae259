#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/PauseHold.h"
#include "platform/core/StaticReset.h"

class GameObject;

/// The pop-ups over the game, both of which stop game time while open: the reward offers (a boost
/// for a watched rewarded video: magnet, shield, freeze), rationed by a cool-down of 100 s of game
/// time from the scene's start and from every offer shown, and the three tutorial cards.
class PopUpScript : public Behaviour {
    inline static int rewardIndex_ = 0;

public:
    inline static Ref<PopUpScript> instance;

    Ref<GameObject> rewardedVideosPanel;  // (scene) children 0 to 2: the magnet, shield, freeze offers
    Ref<GameObject> tutorialsPanel;       // (scene) children 0 to 2: the cards
    /// The offer last opened.
    static int rewardIndex() { return rewardIndex_; }
    /// Outside the cool-down: an offer may open.
    bool canShowReward = false;

    static constexpr float kCoolDownSeconds = 100.0f;

    inline static StaticReset resetStatics{[] {
        instance = nullptr;
        rewardIndex_ = 0;
    }};

    /// Opens offer `index` (0 magnet, 1 shield, 2 freeze) unless the cool-down runs; a request in
    /// the cool-down is dropped.
    void ActivateRewards(int index);
    /// Opens tutorial card `index`; cards have no cool-down.
    void ActivateToturials(int index);
    /// The offer's watch button: a granted video closes the pop-ups and starts the boost.
    void OnClickRewardButton();
    /// Closes every pop-up; game time runs again unless a panel of the HUD is open.
    void DeactivatePanelAndRewardedVideos();

    /// What the game asked of the pop-up, whether or not an offer opened: every request, the index
    /// of the last one and the last card.
    int requestedOffers = 0;
    int lastRequestedIndex = -1;
    int lastTutorialCard = -1;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// An offer or a card on screen holds the game.
    PauseHold offerOrCardHold_;
    /// Shows child `child` of `panel`, the panel and its parent; the panel grows in; game time stands still while it
    /// shows.
    void Open(GameObject* panel, int child);
    Sequence CoolDown();
};
