#include "platform/prefs/PrefDatabase.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/prefs/BrokenFile.h"

namespace fs = std::filesystem;

namespace {
// Marks the file as ours in its header ("Hold"), so a foreign SQLite file is told apart.
constexpr int kApplicationId = 0x486F6C64;
constexpr int kSchemaVersion = 1;
// The write-ahead log is checkpointed at this many pages (of SQLite's default 4 KiB): a frame
// changes a page or two, so a checkpoint runs every second or so of play and the log stays near
// 128 KiB on disk instead of SQLite's default 4 MiB. Smaller than the room a nearly full disk
// may have left (200 KiB, measured with scripts/disk-full-test), so that the store itself grows
// to its size at the first checkpoints and the log then reuses its room.
constexpr int kLogPages = 32;
constexpr int kPageBytes = 4096;

// The `type` column: which alternative of PrefValue the row holds.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeText = 2;

// Column text that is never a null pointer.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}
// The process that holds the lock on `file`, from the system's table of locks; 0 when unknown.
long LockHolder(const fs::path& file) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0) return 0;
    const std::string place = fmt::format("{:02x}:{:02x}:{}", major(info.st_dev), minor(info.st_dev), info.st_ino);
    std::ifstream locks("/proc/locks");
    // "1: POSIX  ADVISORY  WRITE 11092 fe:00:10971378 1073741824 1073742335"
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, inode;
        long process = 0;
        if (fields >> number >> kind >> mode >> access >> process >> inode && inode == place && process != getpid()) {
            return process;
        }
    }
    return 0;
}
}  // namespace

void PrefDatabase::Closer::operator()(sqlite3* db) const { sqlite3_close(db); }
void PrefDatabase::Closer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::unique_ptr<PrefDatabase> PrefDatabase::Open(const fs::path& file, std::vector<PrefRow>& rows, std::string& problem,
                                                 bool& inUse) {
    std::string reason;
    bool notOurs = false;
    inUse = false;
    if (auto database = TryOpen(file, rows, reason, notOurs, inUse)) return database;
    if (inUse) {
        const long holder = LockHolder(file);
        reason = holder > 0 ? fmt::format("another game (process {}) is playing on it", holder)
                            : std::string("another game is playing on it");
    }
    if (!notOurs) {
        // Locked, unreadable or out of space: the file may be fine, so it stays where it is.
        problem = fmt::format("cannot use {}: {}", file.string(), reason);
        spdlog::error("preferences: {}; keeping them in memory only", problem);
        return nullptr;
    }
    fs::path aside;
    std::string moveError;
    if (!MoveBrokenFileAside(file, aside, moveError)) {
        problem = fmt::format("{} is not a readable store of ours ({}) and cannot be moved to {} ({})", file.string(),
                              reason, aside.string(), moveError);
        spdlog::error("preferences: {}; keeping them in memory only", problem);
        return nullptr;
    }
    spdlog::warn("preferences: {} is not a readable store of ours ({}); moved it to {} and started a fresh store",
                 file.string(), reason, aside.string());
    if (auto database = TryOpen(file, rows, reason, notOurs, inUse)) return database;
    problem = fmt::format("cannot create {}: {}", file.string(), reason);
    spdlog::error("preferences: {}; keeping them in memory only", problem);
    return nullptr;
}

std::unique_ptr<PrefDatabase> PrefDatabase::TryOpen(const fs::path& file, std::vector<PrefRow>& rows,
                                                    std::string& error, bool& notOurs, bool& inUse) {
    rows.clear();
    sqlite3* db = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owns the handle from here on: SQLite hands one out even when opening fails.
    std::unique_ptr<PrefDatabase> database(new PrefDatabase(db));
    if (result != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
        return nullptr;
    }
    if (!database->Adopt(rows, error, notOurs)) {
        const int code = sqlite3_errcode(db);
        notOurs = notOurs || code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        inUse = code == SQLITE_BUSY || code == SQLITE_LOCKED;
        rows.clear();
        return nullptr;
    }
    return database;
}

bool PrefDatabase::Adopt(std::vector<PrefRow>& rows, std::string& error, bool& notOurs) {
    // Only read until the file is recognised: one that is not ours must be moved aside untouched.
    if (!Exec("PRAGMA locking_mode = EXCLUSIVE", error)) return false;
    std::string verdict;
    if (!QueryText("PRAGMA quick_check", verdict, error)) return false;
    if (verdict != "ok") {
        // SQLite lists every damaged page, one a line; the start says enough, on one line.
        error = "damaged: " + verdict.substr(0, 200);
        std::replace(error.begin(), error.end(), '\n', ' ');
        notOurs = true;
        return false;
    }
    std::string idValue;
    std::string versionValue;
    std::string objects;
    if (!QueryText("PRAGMA application_id", idValue, error) || !QueryText("PRAGMA user_version", versionValue, error) ||
        !QueryText("SELECT count(*) FROM sqlite_schema", objects, error)) {
        return false;
    }
    const bool fresh = idValue == "0" && versionValue == "0" && objects == "0";
    if (!fresh && (idValue != std::to_string(kApplicationId) || versionValue != std::to_string(kSchemaVersion))) {
        error = "not a preference store of this game (application id " + idValue + ", version " + versionValue + ")";
        notOurs = true;
        return false;
    }

    // WAL with synchronous=NORMAL: a commit appends the changed pages to the log with one write
    // before it returns, so if the game crashes it loses at most the transaction in flight (the
    // last frame's changes), never an earlier commit, and the file is never torn (checkpoints
    // replay from the log). Only a power cut or an operating-system crash can lose the last few
    // frames. FULL would add a disk sync to every frame that changed a key (up to milliseconds,
    // measured), which a 60 fps frame and the fast headless runs cannot afford.
    //
    // Exclusive locking (set first, before the log is touched): one game owns its store, and the log's index lives in
    // memory instead of a shared-memory file, which the browser's file system cannot map. The log is checkpointed every
    // kLogPages pages and kept at that size, so it needs little room and reuses the room it holds: a disk that fills up
    // still leaves the store the room to commit.
    std::string modeName;
    if (!QueryText("PRAGMA journal_mode = WAL", modeName, error)) return false;
    if (modeName != "wal") spdlog::warn("preferences: write-ahead log unavailable, using journal mode {}", modeName);
    // Takes the store for this game at once, until it closes; a game killed gives it up with its life.
    if (!Exec("BEGIN EXCLUSIVE; COMMIT", error)) return false;
    if (!Exec("PRAGMA synchronous = NORMAL", error)) return false;
    if (!Exec(fmt::format("PRAGMA wal_autocheckpoint = {}; PRAGMA journal_size_limit = {}", kLogPages,
                          kLogPages * kPageBytes)
                  .c_str(),
              error)) {
        return false;
    }
    if (fresh && !Exec("BEGIN;"
                       "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
                       "PRAGMA application_id = 1215261796;"
                       "PRAGMA user_version = 1;"
                       "COMMIT;",
                       error)) {
        return false;
    }
    static_assert(kApplicationId == 1215261796 && kSchemaVersion == 1, "keep the CREATE script in step");

    return ReadRows(rows, error, notOurs) && Prepare("BEGIN IMMEDIATE", begin_, error) &&
           Prepare("COMMIT", commit_, error) && Prepare("ROLLBACK", rollback_, error) &&
           Prepare("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", put_, error) &&
           Prepare("DELETE FROM prefs WHERE key = ?1", remove_, error) &&
           Prepare("DELETE FROM prefs", removeAll_, error);
}

bool PrefDatabase::ReadRows(std::vector<PrefRow>& rows, std::string& error, bool& notOurs) {
    Statement select;
    if (!Prepare("SELECT key, type, value FROM prefs", select, error)) {
        notOurs = true;  // our header, but not our table
        return false;
    }
    int result;
    while ((result = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = select.get();
        std::string key = ColumnText(row, 0);
        const int type = sqlite3_column_int(row, 1);
        const int storage = sqlite3_column_type(row, 2);
        const sqlite3_int64 integer = sqlite3_column_int64(row, 2);
        if (type == kTypeInt && storage == SQLITE_INTEGER && integer >= std::numeric_limits<int>::min() &&
            integer <= std::numeric_limits<int>::max()) {
            rows.emplace_back(std::move(key), static_cast<int>(integer));
        } else if (type == kTypeFloat && storage == SQLITE_FLOAT) {
            rows.emplace_back(std::move(key), static_cast<float>(sqlite3_column_double(row, 2)));
        } else if (type == kTypeFloat && storage == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            rows.emplace_back(std::move(key), std::numeric_limits<float>::quiet_NaN());
        } else if (type == kTypeText && storage == SQLITE_TEXT) {
            rows.emplace_back(std::move(key), ColumnText(row, 2));
        } else {
            error = "malformed value for key '" + key + "'";
            notOurs = true;
            return false;
        }
    }
    if (result != SQLITE_DONE) {
        error = sqlite3_errmsg(db_.get());
        return false;
    }
    return true;
}

bool PrefDatabase::Write(bool removeAll, std::span<const PrefChange> changes, std::string& error) {
    if (WriteOnce(removeAll, changes, error)) return true;
    // The disk may be full: a checkpoint moves the log's pages into the store, where they take
    // no new room, and the log starts again from its beginning in the room it already holds.
    std::string ignored;
    if (!Exec("PRAGMA wal_checkpoint(RESTART)", ignored)) return false;
    return WriteOnce(removeAll, changes, error);
}

bool PrefDatabase::WriteOnce(bool removeAll, std::span<const PrefChange> changes, std::string& error) {
    if (!Step(begin_.get(), error)) return false;
    bool ok = !removeAll || Step(removeAll_.get(), error);
    for (const PrefChange& change : changes) {
        if (!ok) break;
        if (change.value) {
            ok = Put(change.key, *change.value, error);
        } else {
            sqlite3_bind_text(remove_.get(), 1, change.key.data(), static_cast<int>(change.key.size()), nullptr);
            ok = Step(remove_.get(), error);
        }
    }
    if (ok && Step(commit_.get(), error)) return true;
    std::string ignored;  // SQLite may have rolled back already
    Step(rollback_.get(), ignored);
    return false;
}

bool PrefDatabase::Put(std::string_view key, const PrefValue& value, std::string& error) {
    sqlite3_stmt* put = put_.get();
    // Bound without a copy (null destructor): the key and text outlive the step below.
    sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), nullptr);
    if (const int* integer = std::get_if<int>(&value)) {
        sqlite3_bind_int(put, 2, kTypeInt);
        sqlite3_bind_int(put, 3, *integer);
    } else if (const float* real = std::get_if<float>(&value)) {
        sqlite3_bind_int(put, 2, kTypeFloat);
        sqlite3_bind_double(put, 3, static_cast<double>(*real));
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_int(put, 2, kTypeText);
        sqlite3_bind_text(put, 3, text.data(), static_cast<int>(text.size()), nullptr);
    }
    return Step(put, error);
}

bool PrefDatabase::Prepare(const char* sql, Statement& statement, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    const int result = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    if (result != SQLITE_OK) error = sqlite3_errmsg(db_.get());
    return result == SQLITE_OK;
}

bool PrefDatabase::QueryText(const char* sql, std::string& result, std::string& error) {
    Statement statement;
    if (!Prepare(sql, statement, error)) return false;
    if (sqlite3_step(statement.get()) != SQLITE_ROW) {
        error = sqlite3_errmsg(db_.get());
        return false;
    }
    result = ColumnText(statement.get(), 0);
    return true;
}

bool PrefDatabase::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    const int result = sqlite3_exec(db_.get(), sql, nullptr, nullptr, &message);
    if (result != SQLITE_OK) error = message ? message : sqlite3_errstr(result);
    sqlite3_free(message);
    return result == SQLITE_OK;
}

bool PrefDatabase::Step(sqlite3_stmt* statement, std::string& error) {
    const int result = sqlite3_step(statement);
    const bool ok = result == SQLITE_DONE || result == SQLITE_ROW;
    if (!ok) error = sqlite3_errmsg(db_.get());
    sqlite3_reset(statement);
    return ok;
}
