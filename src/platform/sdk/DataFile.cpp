/*
 * Writes text and JSON records through POSIX descriptors and reads record logs back through a
 * stream. Both writers share one loop that completes partial writes; they log a failure themselves
 * and also return false.
 */
#include "platform/sdk/DataFile.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace {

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

}  // namespace

bool DataFile::WriteAtomically(const std::filesystem::path& path, std::string_view text) {
    // rename cannot cross file systems, hence a temporary in the target's own directory.
    const std::filesystem::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        spdlog::error("cannot write {}: {}", temp.string(), std::strerror(errno));
        return false;
    }
    // The data must be on disk before the rename makes it the file, or a crash could leave the
    // new name pointing at an empty file.
    const bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // close may change errno, so the cause of a failed write or flush is saved for the message
    // below.
    const int error = errno;
    ::close(fd);
    // When the write or flush failed, the rename is skipped and the old file stays as it was.
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        spdlog::error("cannot write {}: {}", path.string(), std::strerror(ok ? errno : error));
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    return true;
}

bool DataFile::AppendLine(const std::filesystem::path& path, const nlohmann::ordered_json& record) {
    // O_APPEND puts each write at the current end of the file, so earlier records are not
    // overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        spdlog::error("cannot append to {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    // One write per line, so that a kill tears at most this line.
    const bool ok = WriteAll(fd, record.dump() + "\n");
    ::close(fd);
    if (!ok) spdlog::error("cannot append to {}: {}", path.string(), std::strerror(errno));
    return ok;
}

std::vector<nlohmann::json> DataFile::ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> records;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions turned off, a bad line parses to a discarded value, and reading goes on
        // with the next line.
        nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        if (!record.is_discarded()) records.push_back(std::move(record));
    }
    return records;
}
