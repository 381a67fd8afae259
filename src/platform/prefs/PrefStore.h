#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/prefs/PrefChange.h"
#include "platform/prefs/PrefValue.h"

class PrefDatabase;

/// The preference store of one engine: int, float and text values by key. Values live in memory;
/// `Commit` writes the keys changed since the last commit to `<dataDir>/prefs.sqlite` in one
/// transaction. The engine commits at the end of every frame and at pause and quit, so a crash
/// loses at most the last frame.
class PrefStore {
public:
    /// The store's file in its data folder.
    static constexpr const char* kFileName = "prefs.sqlite";

    /// Loads `<dataDir>/prefs.sqlite`, creating the folder and the file when missing. An empty
    /// `dataDir` keeps everything in memory only (tests), as does a file that cannot be used.
    explicit PrefStore(std::filesystem::path dataDir);
    /// Commits what is still pending: an orderly end of the program loses nothing.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    /// Stores a value in memory, replacing any value of any type under `key`. O(1) for a key
    /// already stored, O(log n) for a new one.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// The value under `key`, or `defaultValue` when the key is missing or holds another type. O(1):
    /// the game reads some keys (the tutorial step) many times a frame.
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    /// A stamp that moves whenever a stored value changes (set to a new value, deleted, every key
    /// removed) and that no other store ever shows: a reader may keep what it read for as long as
    /// the stamp stays the same, and need not look the keys up again every frame.
    uint64_t version() const { return version_; }

    /// True when `key` holds a value of any type.
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the changes since the last commit in one transaction. Nothing to do costs O(1).
    /// A failed write is logged and kept pending for the next commit.
    void Commit();
    /// Why the last commit failed ("database or disk is full"); empty when it landed.
    const std::string& saveError() const { return saveError_; }
    /// The changes the last commit could not save, as "3 change(s) (Money, Gem, World)": what a
    /// failed save would lose.
    std::string Unsaved() const;

    /// Calls `visit` for every stored key in key order (byte-wise), for state snapshots.
    void ForEach(const std::function<void(const std::string& key, const PrefValue& value)>& visit) const;

    /// False when the store lives in memory only (no data folder, or its file could not be used).
    bool persistent() const { return database_ != nullptr; }
    /// Why a named data folder could not be used ("cannot create the folder ...: Not a
    /// directory"); empty when the store is persistent or was meant to live in memory.
    const std::string& problem() const { return problem_; }
    /// True when the store's file is held by another process (another game on the same folder).
    bool inUse() const { return inUse_; }

private:
    struct Entry {
        std::optional<PrefValue> value;  // empty: deleted, waiting for the commit to remove it
        bool changed = false;
    };
    using Entries = std::map<std::string, Entry, std::less<>>;

    // The entry under `key`, looked up in index_: end, or nullptr, when there is none.
    Entries::iterator Lookup(std::string_view key);
    const Entry* EntryOf(std::string_view key) const;

    void Set(std::string_view key, PrefValue value);
    template <class T>
    const T* Find(std::string_view key) const;
    void MarkChanged(Entries::iterator entry);
    void TakeNewVersion();

    Entries entries_;  // in key order, for snapshots
    // Every entry by its key (viewing the key kept in the entry, which never moves).
    std::unordered_map<std::string_view, Entries::iterator> index_;
    std::vector<Entries::iterator> changed_;  // each changed entry once, until the commit
    bool removeAll_ = false;                  // DeleteAll since the last commit
    uint64_t version_ = 0;
    std::string saveError_;
    bool inUse_ = false;
    std::vector<PrefChange> pending_;  // reused by every commit
    std::string problem_;
    std::unique_ptr<PrefDatabase> database_;
};
