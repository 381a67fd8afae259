/*
 * Answers with the pinned moment while one is set, else the system clock.
 */
#include "platform/core/WallClock.h"

namespace {
std::optional<WallClock::TimePoint> pinned;
}  // namespace

WallClock::TimePoint WallClock::Now() { return pinned.value_or(std::chrono::system_clock::now()); }

void WallClock::Pin(std::optional<TimePoint> moment) { pinned = moment; }
