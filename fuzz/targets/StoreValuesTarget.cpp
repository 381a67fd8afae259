#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <unistd.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "FuzzTargets.h"
#include "game/shared/StoredValues.h"
#include "game/shared/WeaponTable.h"
#include "platform/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;

// One folder per process, emptied before every input; in memory where the system offers it, as
// every input writes a store.
const fs::path& Folder() {
    static const fs::path folder = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                                   ("holdout-fuzz-store-" + std::to_string(getpid()));
    return folder;
}

// The input taken a piece at a time; past its end every piece reads as zeros.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), left_(size) {}

    size_t left() const { return left_; }

    template <class T>
    T Take() {
        T value{};
        const size_t count = std::min(sizeof value, left_);
        std::memcpy(&value, data_, count);
        data_ += count;
        left_ -= count;
        return value;
    }

    std::string TakeText(size_t longest) {
        const size_t count = std::min<size_t>({Take<uint8_t>(), longest, left_});
        std::string text(reinterpret_cast<const char*>(data_), count);
        data_ += count;
        left_ -= count;
        return text;
    }

private:
    const uint8_t* data_;
    size_t left_;
};

// Writes one row whose type column and value may be anything SQLite can hold.
void InsertRow(sqlite3* db, Bytes& input) {
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &insert, nullptr);
    const std::string key = input.TakeText(24);
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(insert, 2, input.Take<int8_t>() % 4);
    switch (input.Take<uint8_t>() % 5) {
        case 0:
            sqlite3_bind_int64(insert, 3, input.Take<int64_t>());
            break;
        case 1:
            sqlite3_bind_double(insert, 3, input.Take<double>());
            break;
        case 2: {
            const std::string text = input.TakeText(32);
            sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case 3: {
            const std::string blob = input.TakeText(32);
            sqlite3_bind_blob(insert, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            sqlite3_bind_null(insert, 3);
    }
    sqlite3_step(insert);
    sqlite3_finalize(insert);
}

}  // namespace

void FuzzTargets::StoreValues(const uint8_t* data, size_t size) {
    spdlog::set_level(spdlog::level::off);
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    { PrefStore fresh(Folder()); }  // the store's own schema and header

    Bytes input(data, size);
    sqlite3* db = nullptr;
    sqlite3_open((Folder() / PrefStore::kFileName).c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    while (input.left() > 0) InsertRow(db, input);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    // Loaded and clamped as at the start of a game.
    EngineConfig config;
    config.dataDir = Folder();
    Engine engine(config);
    StoredValues::Clamp(8, WeaponTable::kCount);
}
