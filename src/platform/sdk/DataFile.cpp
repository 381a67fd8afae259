#include "platform/sdk/DataFile.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/prefs/BrokenFile.h"

namespace {

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0) {
            // A signal interrupted the call before any byte was written, so the same text is tried
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        // write may take less than it was given: if 60 of 100 bytes went out, the next round sends
        // the last 40.
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

const char* KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a link";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Moves a file that is not the game's to keep aside, so that the game can start it afresh.
void MoveAside(const std::filesystem::path& path, const std::string& why) {
    std::filesystem::path aside;
    std::string error;
    if (MoveBrokenFileAside(path, aside, error)) {
        spdlog::warn("{} {}; moved it to {} and started afresh", path.string(), why, aside.string());
    } else {
        spdlog::error("{} {} and cannot be moved aside: {}", path.string(), why, error);
    }
}

// Why the file at `path` is not one the game may use ("is a FIFO"); empty for a regular file
// within the limit. Checked on the open descriptor, so that what is used is what was checked.
std::string Unfit(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::string("cannot be examined: ") + std::strerror(errno);
    if (!S_ISREG(info.st_mode)) return std::string("is ") + KindOf(info.st_mode);
    if (static_cast<size_t>(info.st_size) > DataFile::kSizeLimit) {
        return "is " + std::to_string(info.st_size) + " bytes, beyond the limit of " +
               std::to_string(DataFile::kSizeLimit);
    }
    return {};
}

// Opens `path` without following a link, as a regular file within the limit. A file that is not
// is moved aside, and then made afresh when `flags` creates it. -1 (errno set) when there is none.
int OpenOwnFile(const std::filesystem::path& path, int flags) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Non-blocking, so that a FIFO does not hang the open.
        const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        std::string why;
        if (fd >= 0) {
            why = Unfit(fd);
            if (why.empty()) {
                ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
                return fd;
            }
            ::close(fd);
        } else {
            const int error = errno;
            struct stat info {};
            if (error == ENOENT || ::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
                if (error != ENOENT) spdlog::error("cannot open {}: {}", path.string(), std::strerror(error));
                errno = error;
                return -1;
            }
            why = std::string("is ") + KindOf(info.st_mode);
        }
        MoveAside(path, why);
        if (!(flags & O_CREAT)) break;
    }
    errno = ENOENT;
    return -1;
}

// Whether `bytes` more may go to the disk of `folder` and still leave the store its reserve.
bool LeavesTheReserve(const std::filesystem::path& folder, size_t bytes) {
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) != 0) return true;  // unknown: the write itself will tell
    const auto free = static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize;
    if (free >= bytes + DataFile::kDiskReserve) return true;
    static std::atomic<bool> warned{false};
    if (!warned.exchange(true)) {
        spdlog::warn(
            "the disk of {} is nearly full ({} bytes free): the frame's files are left as they are, "
            "keeping the room for saved progress",
            folder.string(), free);
    }
    return false;
}

}  // namespace

std::string DataFile::Dump(const nlohmann::ordered_json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool DataFile::WriteAtomically(const std::filesystem::path& path, std::string_view text) {
    if (!LeavesTheReserve(path.parent_path(), text.size())) return false;
    const std::filesystem::path temp = path.string() + ".tmp";
    // A temporary left by a killed run, or planted: removed (a link is removed, not followed), and
    // the new one made exclusively, so that nothing but a fresh file of ours is written.
    ::unlink(temp.c_str());
    const Descriptor file{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)};
    if (file.fd < 0) {
        spdlog::error("cannot write {}: {}", temp.string(), std::strerror(errno));
        return false;
    }
    // The data must be on disk before the rename makes it the file, or a crash could leave the
    // new name pointing at an empty file.
    bool ok = WriteAll(file.fd, text) && ::fsync(file.fd) == 0;
    int error = errno;
    // The rename replaces whatever the name was (a link is replaced, never followed).
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        spdlog::error("cannot write {}: {}", path.string(), std::strerror(error));
        ::unlink(temp.c_str());
    }
    return ok;
}

bool DataFile::AppendLine(const std::filesystem::path& path, const nlohmann::ordered_json& record) {
    std::string line = Dump(record) + "\n";
    if (!LeavesTheReserve(path.parent_path(), line.size())) return false;
    Descriptor file{OpenOwnFile(path, O_RDWR | O_CREAT | O_APPEND)};
    struct stat info {};
    if (file.fd >= 0 && ::fstat(file.fd, &info) == 0 && static_cast<size_t>(info.st_size) + line.size() > kSizeLimit) {
        ::close(file.fd);
        file.fd = -1;
        const std::filesystem::path old = path.string() + ".old";
        if (std::rename(path.c_str(), old.c_str()) == 0) {
            spdlog::info("{} is full; moved it to {} and began it again", path.string(), old.string());
        }
        file.fd = OpenOwnFile(path, O_RDWR | O_CREAT | O_APPEND);
        info.st_size = 0;
    }
    if (file.fd < 0) {
        spdlog::error("cannot append to {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    // A line torn by a kill or a full disk is ended first, so that this one stands on its own.
    char last = '\n';
    if (info.st_size > 0 && ::pread(file.fd, &last, 1, info.st_size - 1) == 1 && last != '\n') line.insert(0, "\n");
    // One write per line, so that a kill tears at most this line.
    const bool ok = WriteAll(file.fd, line);
    if (!ok) spdlog::error("cannot append to {}: {}", path.string(), std::strerror(errno));
    return ok;
}

bool DataFile::Read(const std::filesystem::path& path, std::string& text) {
    text.clear();
    // A temporary of a run killed before its rename is never wanted.
    ::unlink((path.string() + ".tmp").c_str());
    const Descriptor file{OpenOwnFile(path, O_RDONLY)};
    if (file.fd < 0) return false;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            spdlog::error("cannot read {}: {}", path.string(), std::strerror(errno));
            return false;
        }
        if (got == 0) return true;
        // A file that grows while it is read stops at the limit.
        if (text.size() + static_cast<size_t>(got) > kSizeLimit) return true;
        text.append(buffer, static_cast<size_t>(got));
    }
}

std::vector<nlohmann::json> DataFile::ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> records;
    std::string text;
    if (!Read(path, text)) return records;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        nlohmann::json record = nlohmann::json::parse(text.begin() + static_cast<std::ptrdiff_t>(start),
                                                      text.begin() + static_cast<std::ptrdiff_t>(end), nullptr, false);
        if (!record.is_discarded()) records.push_back(std::move(record));
        start = end + 1;
    }
    return records;
}
