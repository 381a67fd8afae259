#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefChange.h"
#include "platform/prefs/PrefValue.h"

struct sqlite3;
struct sqlite3_stmt;

/// The SQLite file behind the preference store: one table of (key, type, value). Owned by
/// `PrefStore`; knows nothing of what is in memory.
class PrefDatabase {
public:
    /// Opens `file`, creating it when missing, and fills `rows` with what it holds. A file that
    /// is not a readable store of ours is moved aside to `<file>.broken-<unix time>` and a fresh
    /// one is started; a file that cannot be used now (locked, no access) is left alone. Returns
    /// nullptr, after logging an error and setting `problem` to it, when no file can be used;
    /// `inUse` then tells that another process holds it (named in `problem` where the system
    /// tells). An open store is held by this process alone until it closes.
    static std::unique_ptr<PrefDatabase> Open(const std::filesystem::path& file, std::vector<PrefRow>& rows,
                                              std::string& problem, bool& inUse);

    /// Writes `changes` (after removing every key first when `removeAll`) in one durable
    /// transaction: all of it lands or none of it. A failed write is tried once more after a
    /// checkpoint, which frees the log's room on a full disk. Returns false, with `error` set, when
    /// it still fails.
    bool Write(bool removeAll, std::span<const PrefChange> changes, std::string& error);

private:
    struct Closer {
        void operator()(sqlite3* db) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

    explicit PrefDatabase(sqlite3* db) : db_(db) {}
    // `notOurs` tells a file that is readable but not our store from one that cannot be used now.
    static std::unique_ptr<PrefDatabase> TryOpen(const std::filesystem::path& file, std::vector<PrefRow>& rows,
                                                 std::string& error, bool& notOurs, bool& inUse);
    bool Adopt(std::vector<PrefRow>& rows, std::string& error, bool& notOurs);
    bool ReadRows(std::vector<PrefRow>& rows, std::string& error, bool& notOurs);
    bool WriteOnce(bool removeAll, std::span<const PrefChange> changes, std::string& error);
    bool Put(std::string_view key, const PrefValue& value, std::string& error);
    bool Prepare(const char* sql, Statement& statement, std::string& error);
    // The first column of the first row of `sql`, as text.
    bool QueryText(const char* sql, std::string& result, std::string& error);
    bool Exec(const char* sql, std::string& error);
    bool Step(sqlite3_stmt* statement, std::string& error);

    // Declared first so that it closes last, after every statement is finalised.
    std::unique_ptr<sqlite3, Closer> db_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement put_;
    Statement remove_;
    Statement removeAll_;
};
