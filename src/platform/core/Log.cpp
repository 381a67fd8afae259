/*
 * Applies one message pattern and one severity threshold to spdlog's process-wide loggers.
 */
#include "platform/core/Log.h"

#include <spdlog/spdlog.h>

void Log::Init(spdlog::level::level_enum level) {
    spdlog::set_pattern("[%H:%M:%S.%e] [%l] %v");
    spdlog::set_level(level);
}
