#pragma once

#include <spdlog/common.h>

#include <cstddef>
#include <string>
#include <string_view>

/// Sets up the default spdlog logger for the whole program: one short, timestamped line per message.
class Log {
public:
    /// Sets the pattern "[12:34:56.789] [info] message" and the lowest level that is printed.
    static void Init(spdlog::level::level_enum level);
    /// `text` as a log line may quote it: whole up to `limit` bytes, else its start and its size
    /// ("abc... (10485760 bytes)"), so that a huge stored or scripted value cannot flood the log.
    static std::string Quote(std::string_view text, size_t limit = kQuoteLimit);

    static constexpr size_t kQuoteLimit = 200;
};
