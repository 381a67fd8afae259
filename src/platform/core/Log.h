#pragma once

#include <spdlog/common.h>

/// Sets up the default spdlog logger for the whole program: one short, timestamped line per message.
class Log {
public:
    /// Sets the pattern "[12:34:56.789] [info] message" and the lowest level that is printed.
    static void Init(spdlog::level::level_enum level);
};
