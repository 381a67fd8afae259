#include "platform/core/Misuse.h"

#include <spdlog/spdlog.h>
#include <cstdio>
#include <cstdlib>

void ReportMisuse(std::string_view file, int line, std::string_view message) {
    // The path from src/ on, as the includes name it.
    if (const size_t src = file.rfind("src/"); src != std::string_view::npos) file.remove_prefix(src + 4);
#ifdef NDEBUG
    spdlog::error("{} ({}:{})", message, file, line);
#else
    // Straight to stderr: the default logger may be a test's capture, and nothing may be lost.
    std::fprintf(stderr, "engine misuse: %.*s (%.*s:%d)\n", static_cast<int>(message.size()), message.data(),
                 static_cast<int>(file.size()), file.data(), line);
    std::abort();
#endif
}
