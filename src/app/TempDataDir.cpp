#include "app/TempDataDir.h"

#include <signal.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/resources/RegularFile.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "holdout-run-";
constexpr const char* kOwnerFile = "owner";  // the id of the process that made the folder
// A folder this young with no owner yet may be one being made right now.
constexpr auto kOwnerGrace = std::chrono::minutes(1);
constexpr size_t kOwnerLimit = 32;  // a process id and a line end

// Signal 0 sends nothing and only tests for the process; EPERM means that it exists but belongs to
// another user. Ids of 0 and below would address process groups.
bool Running(pid_t process) { return process > 0 && (kill(process, 0) == 0 || errno == EPERM); }

// A folder of ours whose process is gone: killed before it could remove its folder.
bool Stale(const fs::directory_entry& entry) {
    struct stat info {};
    if (lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) return false;
    // Read as a small regular file only: a FIFO or a device planted there must not hang the start.
    std::string owner;
    if (RegularFile::Read(entry.path() / kOwnerFile, owner, kOwnerLimit).empty()) {
        char* end = nullptr;
        const long process = std::strtol(owner.c_str(), &end, 10);
        if (end != owner.c_str()) return !Running(static_cast<pid_t>(process));
    }
    std::error_code error;
    const auto written = fs::last_write_time(entry.path(), error);
    return !error && fs::file_time_type::clock::now() - written > kOwnerGrace;
}

void RemoveStale(const fs::path& base) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(base, error)) {
        if (!entry.path().filename().string().starts_with(kPrefix) || !Stale(entry)) continue;
        std::error_code removeError;
        fs::remove_all(entry.path(), removeError);
        if (!removeError)
            spdlog::info("removed the temporary store {} left by a run that was killed", entry.path().string());
    }
}

}  // namespace

TempDataDir::TempDataDir() {
    std::error_code error;
    const fs::path base = fs::temp_directory_path(error);
    if (error) {
        spdlog::error("no temporary directory: {}", error.message());
        return;
    }
    RemoveStale(base);
    // mkdtemp replaces the X's in place, so the string must be writable and afterwards holds the
    // real path.
    std::string pattern = (base / (std::string(kPrefix) + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        spdlog::error("cannot make a temporary store under {}: {}", base.string(), std::strerror(errno));
        return;
    }
    path_ = pattern;
    std::ofstream(path_ / kOwnerFile) << getpid() << '\n';
}

TempDataDir::~TempDataDir() {
    if (path_.empty()) return;
    std::error_code error;
    fs::remove_all(path_, error);
    if (error) spdlog::warn("could not remove the temporary store {}: {}", path_.string(), error.message());
}
