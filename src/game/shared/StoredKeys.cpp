/*
 * Builds keys by joining a prefix and a decimal index, and reads two progress values from the
 * store afresh on each call.
 */
#include "game/shared/StoredKeys.h"

#include "platform/prefs/Prefs.h"

std::string StoredKeys::Price(int padIndex) { return "Price" + std::to_string(padIndex); }

std::string StoredKeys::WeaponLevel(int weapon) { return kWeapon + std::to_string(weapon); }

std::string StoredKeys::Reward(int pileIndex) { return "Reward" + std::to_string(pileIndex); }

// The bare index is the whole key, so pad 3 uses "3".
std::string StoredKeys::WorldPadComplete(int padIndex) { return std::to_string(padIndex); }

int StoredWorld() { return Prefs::GetInt(StoredKeys::kWorld, 0); }

int StoredTutorialStep() { return Prefs::GetInt(StoredKeys::kTutorial, 0); }
