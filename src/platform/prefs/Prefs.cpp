/*
 * Hands each static preference call to the store of the engine that is current at that moment, and
 * keeps no state of its own.
 */
#include "platform/prefs/Prefs.h"

#include "platform/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace {
// Asked for anew on every call: a reference kept here would go on naming the old store once
// another engine became current.
PrefStore& Store() { return Engine::Current().prefs(); }
}  // namespace

void Prefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
int Prefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void Prefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
float Prefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void Prefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }
uint64_t Prefs::Version() { return Store().version(); }
void Prefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void Prefs::DeleteAll() { Store().DeleteAll(); }
// Commits every pending key, not just the caller's; the outcome is not returned, but the store's
// `saveError` holds it.
void Prefs::Save() { Store().Commit(); }
