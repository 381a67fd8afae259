/*
 * Shows rewarded offers and tutorial cards on two panels, and starts a power-up when a rewarded ad
 * succeeds. An offer has to pass the canShowReward gate; it then stores its index, opens its panel
 * and restarts the cool-down. The ad's callback uses that stored index to pick the power-up.
 * Tutorial cards open without the gate, and time is held while either panel is on screen.
 */
#include "game/ui/PopUpScript.h"

#include "frame/OVManager.h"
#include "frame/ads/AdsManager.h"
#include "game/player/PlayerController.h"
#include "game/ui/GameTexts.h"
#include "game/ui/Notices.h"
#include "game/ui/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"

namespace {

constexpr int kMagnet = 0;
constexpr int kShield = 1;
constexpr int kFreeze = 2;
constexpr int kChildren = 3;
constexpr float kGrowSeconds = 0.5f;

// Children are switched off one by one because Open turns on only the child it needs; one left
// active would appear beside the next offer.
void HideWithChildren(GameObject* panel) {
    if (!panel) return;
    panel->SetActive(false);
    for (int i = 0; i < kChildren; ++i) {
        if (GameObject* child = panel->GetChild(i)) child->SetActive(false);
    }
}

// A panel that is active itself but sits under an inactive parent does not count as shown.
bool Shown(const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }

}  // namespace

void PopUpScript::Awake() {
    if (!instance) instance = this;
    offerOrCardHold_ = Time::HoldWhile([this] { return Shown(rewardedVideosPanel) || Shown(tutorialsPanel); });
    // The first cool-down begins here, so offers are refused early in the scene too.
    StartSequence(CoolDown());
}

void PopUpScript::Start() { rewardIndex_ = 0; }

void PopUpScript::Update() {
    // A debug key on a keyboard: the shield offer, through the cool-down like any other.
    if (Input::GetKeyDown(KeyCode::Z)) ActivateRewards(kShield);
}

Sequence PopUpScript::CoolDown() {
    canShowReward = false;
    co_await Wait(kCoolDownSeconds);
    canShowReward = true;
}

void PopUpScript::Open(GameObject* panel, int child) {
    if (!panel) return;
    if (GameObject* shown = panel->GetChild(child)) shown->SetActive(true);
    // Closing the panels switches off the tutorial panel's parent, so it has to be turned on again
    // here.
    if (GameObject* parent = panel->parent()) parent->SetActive(true);
    panel->SetActive(true);
    panel->SetLocalScale(glm::vec3(0.0f));
    Tween::Scale(*panel, glm::vec3(1.0f), kGrowSeconds).SetEase(Ease::OutQuad).SetUpdate(true);
}

void PopUpScript::ActivateRewards(int index) {
    // Requests are counted before the gate, so refused ones are included.
    ++requestedOffers;
    lastRequestedIndex = index;
    if (!canShowReward || index < 0 || index >= kChildren) return;
    rewardIndex_ = index;
    Open(rewardedVideosPanel.get(), index);
    StartSequence(CoolDown());
}

void PopUpScript::ActivateToturials(int index) {
    lastTutorialCard = index;
    Open(tutorialsPanel.get(), index);
}

void PopUpScript::DeactivatePanelAndRewardedVideos() {
    HideWithChildren(rewardedVideosPanel.get());
    HideWithChildren(tutorialsPanel.get());
    if (GameObject* parent = tutorialsPanel ? tutorialsPanel->parent() : nullptr) parent->SetActive(false);
}

void PopUpScript::OnClickRewardButton() {
    using Orvane::Playkit::OVManager;
    if (!OVManager::instance || !OVManager::instance->adsManager) return;
    const Ref<PopUpScript> self(this);
    OVManager::instance->adsManager->ShowRewarded([self](bool ok) {
        // An ad that did not succeed leaves the panel open and grants nothing.
        if (!ok || !self) return;
        self->DeactivatePanelAndRewardedVideos();
        PlayerController* hero = PlayerController::instance.get();
        if (!hero) return;
        switch (rewardIndex_) {
            case kMagnet:
                hero->StartMagnet();
                Notices::Note(GameTexts::Say("MAGNET ON FOR 30 S"));
                break;
            case kShield:
                hero->StartShield();
                Notices::Note(GameTexts::Say("SHIELD ON FOR 30 S"));
                break;
            case kFreeze:
                hero->StartFreeze();
                Notices::Note(GameTexts::Say("FREEZE ON FOR 30 S"));
                break;
            default:
                break;
        }
    });
}
