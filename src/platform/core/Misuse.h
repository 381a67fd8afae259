#pragma once

#include <spdlog/fmt/fmt.h>
#include <string_view>

/// Reports a call that breaks the engine's rules: a layer outside 0..31, a body changed while the
/// physics world steps, a tween without a setter. Debug builds stop on the spot with the message
/// and where it was reported, so that a test or the sanitizer run fails there; other builds log
/// it as an error and the caller goes on with its safe fallback (the line after the report).
///   if (layer < 0 || layer > 31) { HOLDOUT_MISUSE("layer {} is outside 0..31", layer); return; }
#define HOLDOUT_MISUSE(...) ReportMisuse(__FILE__, __LINE__, fmt::format(__VA_ARGS__))

/// What `HOLDOUT_MISUSE` calls; returns only in builds without assertions (NDEBUG).
void ReportMisuse(std::string_view file, int line, std::string_view message);
