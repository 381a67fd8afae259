/*
 * Keeps the player's level, name and characters as keyed values through GetInt, SetInt and their
 * string versions, and turns the app's pause and quit into onSave.
 */
#include "frame/DataManager.h"

#include <algorithm>

#include "platform/core/Saturating.h"

namespace Orvane {

void DataManager::Awake() {
    OVBehaviour::Awake();
    dataManager(this);
}

int DataManager::GetLevel() const { return GetInt(LEVEL, DEFAULT_LEVEL); }

int DataManager::NextLevel() const {
    const int level = SaturatingAdd(GetLevel(), 1);
    SetInt(LEVEL, level);
    return level;
}

int DataManager::PrevLevel() const {
    // At level 1 the candidate is 0, so max gives 1 and level 1 is stored again.
    const int level = std::max(GetLevel() - 1, DEFAULT_LEVEL);
    SetInt(LEVEL, level);
    return level;
}

std::string DataManager::GetPseudo() const { return GetString(PSEUDO, "Player"); }

void DataManager::SetPseudo(std::string_view pseudo) const { SetString(PSEUDO, pseudo); }

int DataManager::GetNumCharacter() const { return GetInt(NUMCHARACTER, -1); }

void DataManager::SetNumCharacter(int num) const { SetInt(NUMCHARACTER, num); }

// The number is joined to the key, so character 3 has NUMCHARACTER3, apart from the choice under
// NUMCHARACTER.
void DataManager::UnlockNumCharacter(int num) const { SetInt(NUMCHARACTER + std::to_string(num), 1); }

bool DataManager::IsUnlockNumCharacter(int num) const {
    UnlockNumCharacter(0);
    return GetInt(NUMCHARACTER + std::to_string(num), 0) == 1;
}

void DataManager::OnApplicationPause(bool paused) {
    // Coming back from a pause passes false and fires nothing.
    if (paused) onSave_.Invoke();
}

void DataManager::OnApplicationQuit() {
    onSave_.Invoke();
    OVBehaviour::OnApplicationQuit();
}

}  // namespace Orvane
