/*
 * Configures spdlog's global pattern and level, and shortens long text for quoting; the limit
 * counts bytes, not characters.
 */
#include "platform/core/Log.h"

#include <spdlog/spdlog.h>

void Log::Init(spdlog::level::level_enum level) {
    spdlog::set_pattern("[%H:%M:%S.%e] [%l] %v");
    spdlog::set_level(level);
}

std::string Log::Quote(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    return std::string(text.substr(0, limit)) + "... (" + std::to_string(text.size()) + " bytes)";
}
