#include "platform/resources/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

namespace RegularFile {

std::string Read(const std::filesystem::path& path, std::string& text, size_t limit) {
    const std::string name = path.string();
    // Non-blocking, so that opening a FIFO with no writer returns at once; checked on the open
    // descriptor, so that what is read is what was checked.
    const Descriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) return name + ": cannot open: " + std::strerror(errno);
    struct stat info {};
    if (fstat(file.fd, &info) != 0) return name + ": cannot read: " + std::strerror(errno);
    if (!S_ISREG(info.st_mode)) return name + ": is " + KindOf(info.st_mode) + ", not a file";
    const auto size = static_cast<size_t>(info.st_size);
    if (size > limit) return name + ": is " + std::to_string(size) + " bytes; the limit is " + std::to_string(limit);

    text.clear();
    text.resize(size);
    size_t done = 0;
    // A file that grows while it is read stops at the size seen; one that shrinks, at its end.
    while (done < size) {
        const ssize_t got = read(file.fd, text.data() + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return name + ": cannot read: " + std::strerror(errno);
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    text.resize(done);
    return {};
}

}  // namespace RegularFile
