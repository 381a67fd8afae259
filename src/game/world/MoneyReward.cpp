/*
 * Ties a pile's claim to a preference stored under its sibling index: Start hides a pile whose
 * flag is 1, and claiming releases its pickups, hides the sign and sets that flag.
 */
#include "game/world/MoneyReward.h"

#include <string>

#include "game/shared/ChildPaths.h"
#include "game/shared/StoredKeys.h"
#include "game/ui/GameTexts.h"
#include "game/ui/Notices.h"
#include "game/world/GamePlay.h"
#include "game/world/MoneyScript.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"

namespace {
std::string RewardKey(const GameObject& pile) { return StoredKeys::Reward(pile.GetSiblingIndex()); }
}  // namespace

void MoneyReward::Start() {
    if (Prefs::GetInt(RewardKey(gameObject()), 0) == 1) gameObject().SetActive(false);
}

void MoneyReward::ClaimReward() {
    if (GameObject* pickups = ChildPaths::kPilePickups.From(gameObject())) {
        MoneyScript::ReleaseAll(*pickups);
        // The first child decides for the whole pile, which adds a fixed 120 to the count that
        // each credited coin lowers by one.
        GameObject* first = pickups->GetChild(0);
        if (first && first->name().starts_with('M')) GamePlay::CountOfGroundedMoneys += 120;
    }
    if (GameObject* sign = ChildPaths::kPileSign.From(gameObject())) sign->SetActive(false);
    Notices::Note(GameTexts::Say("FREE CASH: PICK IT UP"));
    Prefs::SetInt(RewardKey(gameObject()), 1);
}
