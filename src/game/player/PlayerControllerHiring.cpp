// Hiring at the pads: a miner, builder or soldier made from the first follower, and the workforce
// labels.
#include "game/player/PlayerController.h"
#include "game/shared/Sounds.h"

#include <string>

#include "game/player/SoundManager.h"
#include "game/shared/StoredKeys.h"
#include "game/ui/GameTexts.h"
#include "game/ui/Notices.h"
#include "game/units/Builder.h"
#include "game/units/Hostage.h"
#include "game/units/Miner.h"
#include "game/units/Warrior.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kHiringInterval = 0.3f;

}  // namespace

void PlayerController::OnTriggerStay(Collider& other) {
    GameObject& pad = other.gameObject();
    if (!pad.CompareTag("Mine") && !pad.CompareTag("Builder") && !pad.CompareTag("Warrior")) return;
    const int step = StoredTutorialStep();
    // The tutorial is asked first, so a held-back pad adds nothing to the pacing time. The step is
    // read once, before the hire, and the same value goes to AfterHireAttempt, which picks the
    // card by it.
    if (TutorialHoldsBack(pad, step) || !HiringPaced()) return;
    if (pad.CompareTag("Mine")) {
        SetMiner(pad);
    } else if (pad.CompareTag("Builder")) {
        SetBuilder(pad);
    } else {
        SetSoldier(pad);
    }
    AfterHireAttempt(pad, step);
}

bool PlayerController::HiringPaced() {
    // One pace for every hiring pad, kept when the hero steps off.
    stayInterval += Time::deltaTime();
    // The sum must exceed the interval: with frames of 0.125 s the sums are 0.125, 0.25 and 0.375,
    // so the third call passes. The surplus 0.075 is then dropped, so one long frame brings one
    // hire and not several.
    if (stayInterval <= kHiringInterval) return false;
    stayInterval = 0.0f;
    return true;
}

void PlayerController::SetMiner(GameObject& /*pad*/) {
    GamePlay* game = GamePlay::instance.get();
    if (!game) return;
    GameObject* follower = TakeFollower(game->miners, GamePlay::minerLimit);
    if (!follower) return;
    follower->AddComponent<Miner>();  // it joins `miners` as it wakes
    // The size is read after AddComponent, so the label already counts the new miner.
    FinishHire(GamePlay::minerText, game->miners.size(), GamePlay::minerLimit, "+1 MINER");
}

void PlayerController::SetBuilder(GameObject& /*pad*/) {
    GamePlay* game = GamePlay::instance.get();
    if (!game) return;
    GameObject* follower = TakeFollower(game->builders, GamePlay::builderLimit);
    if (!follower) return;
    follower->AddComponent<Builder>();
    FinishHire(GamePlay::builderText, game->builders.size(), GamePlay::builderLimit, "+1 BUILDER");
}

void PlayerController::SetSoldier(GameObject& /*pad*/) {
    GamePlay* game = GamePlay::instance.get();
    if (!game) return;
    GameObject* follower = TakeFollower(game->soldiers, GamePlay::soldierLimit);
    if (!follower) return;
    follower->AddComponent<Warrior>();
    FinishHire(GamePlay::soldierText, game->soldiers.size(), GamePlay::soldierLimit, "+1 SOLDIER");
}

// Takes the first follower off the queue, or gives nullptr. Both refusals, no follower and a full
// workforce, come before the erase, so a refused attempt costs no follower.
GameObject* PlayerController::TakeFollower(const std::vector<Ref<GameObject>>& units, int limit) {
    GamePlay* game = GamePlay::instance.get();
    if (!game || game->savedHostages.empty()) return nullptr;
    if (static_cast<int>(units.size()) >= limit) return nullptr;
    GameObject* follower = game->savedHostages.front().get();
    game->savedHostages.erase(game->savedHostages.begin());
    // An entry whose object is gone has been erased by now, so the next attempt reaches the one
    // behind it.
    if (!follower) return nullptr;
    if (auto* hostage = follower->GetComponent<Hostage>()) {
        // Switched off now, so that it takes no further follow step before it goes at the frame's end.
        hostage->SetEnabled(false);
        Destroy(hostage);
    }
    return follower;
}

void PlayerController::FinishHire(const Ref<Text>& label, size_t count, int limit, const char* noteKey) {
    SetText(label, static_cast<int>(count), limit);
    Notices::Note(GameTexts::Say(noteKey));
    // Used unchecked: each caller has already returned when there is no GamePlay.
    GamePlay* game = GamePlay::instance.get();
    GameObject* leader = &gameObject();
    // The hired follower stood at the head of the line, so the line is joined up again: from A, B,
    // C with A hired, B now follows the hero and C follows B. Empty entries are skipped and leave
    // the leader as it was.
    for (const Ref<GameObject>& follower : game->savedHostages) {
        if (!follower) continue;
        if (auto* hostage = follower->GetComponent<Hostage>()) hostage->playerToFollow = leader;
        leader = follower.get();
    }
    if (SoundManager::instance) SoundManager::instance->SetVoice(Sounds::kHired);
}

Ref<Text> PlayerController::SetText(Ref<Text> label, int count, int limit) {
    if (label) label->text = std::to_string(count) + "/" + std::to_string(limit);
    return label;
}
