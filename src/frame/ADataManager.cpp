/*
 * Passes typed reads and writes to the preference store, after GetKey has turned the name into its
 * stored key. Bools go through the int accessors and share their format. DeleteAll and ForceSave
 * take no name and act on the whole store. A changed prefix or version makes earlier values
 * invisible here but does not delete them.
 */
#include "frame/ADataManager.h"

#include <spdlog/spdlog.h>

#include "platform/prefs/Prefs.h"

namespace Orvane {

std::string ADataManager::GetKey(std::string_view key) const {
    return _prefix + std::string(key) + std::to_string(_version);
}

bool ADataManager::HasKey(std::string_view key) const { return Prefs::HasKey(GetKey(key)); }

void ADataManager::DeleteKey(std::string_view key) const { Prefs::DeleteKey(GetKey(key)); }

void ADataManager::DeleteAll(bool forceDeletion) const {
    if (forceDeletion) Prefs::DeleteAll();
}

void ADataManager::ForceSave() const { Prefs::Save(); }

int ADataManager::GetInt(std::string_view key, int defaultValue) const {
    return Prefs::GetInt(GetKey(key), defaultValue);
}

void ADataManager::SetInt(std::string_view key, int value) const { Prefs::SetInt(GetKey(key), value); }

bool ADataManager::GetBool(std::string_view key, bool defaultValue) const {
    // The default travels as 1 or 0, so the same comparison serves a stored value and a missing
    // one.
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void ADataManager::SetBool(std::string_view key, bool value) const { SetInt(key, value ? 1 : 0); }

float ADataManager::GetFloat(std::string_view key, float defaultValue) const {
    return Prefs::GetFloat(GetKey(key), defaultValue);
}

void ADataManager::SetFloat(std::string_view key, float value) const { Prefs::SetFloat(GetKey(key), value); }

std::string ADataManager::GetString(std::string_view key, std::string_view value) const {
    return Prefs::GetString(GetKey(key), value);
}

void ADataManager::SetString(std::string_view key, std::string_view value) const {
    Prefs::SetString(GetKey(key), value);
}

// Called by GetObject when decoding throws. It gets the full stored key, not the caller's name, so
// the entry can be found in the store.
void ADataManager::LogUndecodable(const std::string& storedKey) {
    spdlog::error("[Playkit] the stored value of {} is not the JSON it should be; using the default", storedKey);
}

}  // namespace Orvane
