#include "platform/prefs/PrefStore.h"
PrefStore::PrefStore(std::filesystem::path) {}
void PrefStore::Commit() {}
