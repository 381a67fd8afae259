/*
 * Keeps preferences in memory as entries holding an int, float or string, and passes changes to a
 * PrefDatabase in batches. Construction loads the stored rows; from then on reads are answered
 * from memory alone. Setters and deletions mark entries as changed, and Commit writes those in one
 * transaction. Without a database the same calls work, but nothing outlives the object. The index
 * and the change list both hold iterators into the entries, so the three must be updated together.
 */
#include "platform/prefs/PrefStore.h"

#include <spdlog/spdlog.h>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/core/Log.h"
#include "platform/prefs/PrefDatabase.h"

namespace {
// Equal down to the bits, so that -0 replaces 0 and a NaN is never taken for an unchanged value.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    const float* x = std::get_if<float>(&a);
    const float* y = std::get_if<float>(&b);
    // 0.0f and -0.0f compare equal with ==, but their bits are 0x00000000 and 0x80000000, so they
    // count as different here.
    if (x && y) return std::bit_cast<uint32_t>(*x) == std::bit_cast<uint32_t>(*y) && !std::isnan(*x);
    // Variants holding different types are unequal, so int 1 replaces float 1.0f.
    return a == b;
}
}  // namespace

PrefStore::PrefStore(std::filesystem::path dataDir) {
    // Comes before the early returns so that a memory-only store gets its own stamp too.
    TakeNewVersion();
    if (dataDir.empty()) return;
    std::error_code code;
    std::filesystem::create_directories(dataDir, code);
    if (code) {
        problem_ = "cannot create the folder " + dataDir.string() + ": " + code.message();
        spdlog::error("preferences: {}; keeping them in memory only", problem_);
        return;
    }
    const std::filesystem::path file = dataDir / kFileName;
    std::vector<PrefRow> rows;
    database_ = PrefDatabase::Open(file, rows, problem_, inUse_);
    for (auto& [key, value] : rows) {
        // Loaded entries start unmarked, so the first Commit does not write them back.
        const auto [entry, added] = entries_.emplace(std::move(key), Entry{std::move(value), false});
        if (added) index_.emplace(entry->first, entry);
    }
    if (database_) spdlog::info("preferences: {} ({} keys)", file.string(), entries_.size());
}

// Last chance to save: changes that still fail to be written here are lost.
PrefStore::~PrefStore() { Commit(); }

void PrefStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

PrefStore::Entries::iterator PrefStore::Lookup(std::string_view key) {
    const auto found = index_.find(key);
    return found == index_.end() ? entries_.end() : found->second;
}

const PrefStore::Entry* PrefStore::EntryOf(std::string_view key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &found->second->second;
}

// Null when the key is absent, deleted but not yet committed, or of another type. Nothing is
// converted: GetInt on a stored float 2.5 returns the caller's default.
template <class T>
const T* PrefStore::Find(std::string_view key) const {
    const Entry* entry = EntryOf(key);
    return entry && entry->value ? std::get_if<T>(&*entry->value) : nullptr;
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool PrefStore::HasKey(std::string_view key) const {
    const Entry* entry = EntryOf(key);
    return entry && entry->value;
}

void PrefStore::DeleteKey(std::string_view key) {
    const auto entry = Lookup(key);
    if (entry == entries_.end() || !entry->second.value) return;
    // The entry stays, without a value, until Commit has told the database to remove its row.
    entry->second.value.reset();
    MarkChanged(entry);
    TakeNewVersion();
}

void PrefStore::DeleteAll() {
    index_.clear();
    entries_.clear();
    // Earlier changes can be dropped, and their iterators are now invalid. Keys set after this are
    // listed afresh and survive, because the database removes the old rows before it applies the
    // changes.
    changed_.clear();
    removeAll_ = true;
    TakeNewVersion();
}

void PrefStore::Commit() {
    if (changed_.empty() && !removeAll_) return;
    if (database_) {
        pending_.clear();
        for (const auto entry : changed_) {
            // Points into the entries, which must stay unmodified until Write returns.
            pending_.push_back({entry->first, entry->second.value ? &*entry->second.value : nullptr});
        }
        std::string error;
        if (!database_->Write(removeAll_, pending_, error)) {
            if (saveError_.empty())
                spdlog::error("preferences: could not save {}: {}; retrying every frame", Unsaved(), error);
            // Must not be empty: a non-empty text also marks that saving is failing, which limits
            // the log to one error per run of failures. The change list and removeAll_ are left as
            // they are, so the next Commit tries the whole batch again.
            saveError_ = error.empty() ? "unknown error" : error;
            return;
        }
        if (!saveError_.empty()) spdlog::info("preferences: saving works again");
        saveError_.clear();
    }
    for (const auto entry : changed_) {
        if (entry->second.value) {
            entry->second.changed = false;
        } else {
            // The index goes first, since the key is read through the entry that the next line
            // destroys.
            index_.erase(entry->first);
            entries_.erase(entry);
        }
    }
    changed_.clear();
    removeAll_ = false;
}

std::string PrefStore::Unsaved() const {
    constexpr size_t kNamed = 5;  // enough to tell what is lost, short enough for one line
    std::string text = std::to_string(changed_.size()) + " change(s)";
    if (removeAll_) text += ", every key removed,";
    // With seven changed keys, the first five are named and ", ..." stands for the other two.
    for (size_t i = 0; i < changed_.size() && i < kNamed; ++i)
        text += (i == 0 ? " (" : ", ") + Log::Quote(changed_[i]->first);
    if (changed_.size() > kNamed) text += ", ...";
    if (!changed_.empty()) text += ")";
    return text;
}

// Skips keys whose deletion awaits a commit. The visitor must not call DeleteAll, which would
// destroy the entry being visited.
void PrefStore::ForEach(const std::function<void(const std::string& key, const PrefValue& value)>& visit) const {
    for (const auto& [key, entry] : entries_) {
        if (entry.value) visit(key, *entry.value);
    }
}

void PrefStore::Set(std::string_view key, PrefValue value) {
    auto entry = Lookup(key);
    if (entry == entries_.end()) {
        entry = entries_.emplace(std::string(key), Entry{}).first;
        index_.emplace(entry->first, entry);
    }
    // The game often stores the same value every frame; that need not reach the disk.
    if (entry->second.value && SameValue(*entry->second.value, value)) return;
    entry->second.value = std::move(value);
    MarkChanged(entry);
    TakeNewVersion();
}

// The flag keeps an entry from being listed twice. Setting a key to 1, 2 and 3 between commits
// therefore writes one row, holding 3.
void PrefStore::MarkChanged(Entries::iterator entry) {
    if (entry->second.changed) return;
    entry->second.changed = true;
    changed_.push_back(entry);
}

void PrefStore::TakeNewVersion() {
    // One count for every store of the process, so that two stores never show the same stamp.
    static std::atomic<uint64_t> lastVersion{0};
    // fetch_add returns the count before the increment, so the first stamp is 1. Relaxed order is
    // enough because only uniqueness matters, and no other data is published through the counter.
    version_ = lastVersion.fetch_add(1, std::memory_order_relaxed) + 1;
}
