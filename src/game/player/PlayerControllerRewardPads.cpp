// The shop pads open their panels; the reward pads: standing on one fills its ring, then a
// watched ad gives the pile or the mine.
#include "game/player/PlayerController.h"

#include <spdlog/spdlog.h>

#include "frame/OVManager.h"
#include "frame/ads/AdsManager.h"
#include "game/shared/ChildPaths.h"
#include "game/ui/UIManager.h"
#include "game/units/Mine.h"
#include "game/units/MineController.h"
#include "game/world/MoneyReward.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace {

/// The progress image of a reward pad: the image on its ring.
Image* FillImage(const GameObject& pad) {
    GameObject* ring = ChildPaths::kPadRing.From(pad);
    return ring ? ring->GetComponent<Image>() : nullptr;
}

bool IsRewardPad(const GameObject& pad) { return pad.CompareTag("Reward") || pad.CompareTag("MineExplosion"); }

}  // namespace

void PlayerController::OnTriggerEnter(Collider& other) {
    GameObject& pad = other.gameObject();
    if (pad.CompareTag("PlayerUpgrade")) {
        if (UIManager::uIManager) UIManager::uIManager->ClickUpgrade();
    } else if (pad.CompareTag("WeaponUpgrade")) {
        if (UIManager::uIManager) UIManager::uIManager->ClickWeaponUpgrade();
    } else if (pad.CompareTag("Reward")) {
        // The flag picks the gift once the ad is over: false for the money pile, true for the
        // mine.
        StartRewardFill(pad, false);
    } else if (pad.CompareTag("MineExplosion") && !MineController::isMineActive) {
        StartRewardFill(pad, true);
    }
}

void PlayerController::OnTriggerExit(Collider& other) {
    GameObject& pad = other.gameObject();
    if (!IsRewardPad(pad)) return;
    // Stepping off cancels the offer; the next visit fills from the start.
    fillTween.Kill(false);
    if (Image* fill = FillImage(pad)) fill->SetFillAmount(0.0f);
}

// Runs the offer in three stages: the tween fills the ring, its completion asks for an ad, and the
// ad's answer reaches `granted`. Leaving the pad kills just the first stage; an ad already asked
// for still gives its reward.
void PlayerController::StartRewardFill(GameObject& pad, bool decoyMine) {
    Image* fill = FillImage(pad);
    if (!fill) {
        spdlog::warn("reward pad '{}' has no progress image", pad.name());
        return;
    }
    // The callbacks run later, when the pad or its image may be gone, so they hold weak references
    // and test them. They do not capture the hero.
    const Ref<GameObject> padRef = &pad;
    const Ref<Image> image = fill;
    fillTween = Tween::Fill(*fill, 1.0f, kRewardFillSeconds).OnComplete([padRef, image, decoyMine] {
        const auto granted = [padRef, image, decoyMine](bool ok) {
            // The component that pays sits two levels above the pad, on its parent's parent;
            // without one nothing is given.
            GameObject* parent = padRef ? padRef->parent() : nullptr;
            GameObject* owner = parent ? parent->parent() : nullptr;
            if (ok && owner) {
                if (!decoyMine) {
                    if (auto* pile = owner->GetComponent<MoneyReward>()) pile->ClaimReward();
                } else if (auto* mine = owner->GetComponent<Mine>()) {
                    mine->SetMine();
                }
            }
            // The ring empties whatever the answer, so a refused ad leaves the pad ready for
            // another visit.
            if (image) image->SetFillAmount(0.0f);
        };
        Orvane::Playkit::OVManager* frame = Orvane::Playkit::OVManager::instance.get();
        Orvane::Playkit::AdsManager* ads = frame ? frame->adsManager.get() : nullptr;
        if (!ads) {
            spdlog::warn("no ad service: the reward pad gives nothing");
            // Called directly with false, so that the ring is emptied on this path too.
            granted(false);
            return;
        }
        ads->ShowRewarded(granted);
    });
}
