#pragma once

#include <chrono>
#include <optional>

/// The calendar time of the device (UTC), for dates and timestamps that outlive a run. Tests pin
/// it to a chosen moment; the game clock (`Time`) is a different thing and never goes backwards.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    /// Now, or the pinned moment. O(1).
    static TimePoint Now();
    /// Pins `Now()` to `moment`; nullopt follows the system clock again.
    static void Pin(std::optional<TimePoint> moment);
};

/// Pins the wall clock for its lifetime (tests that compare whole runs, which store dates).
class PinnedWallClock {
public:
    explicit PinnedWallClock(WallClock::TimePoint moment) { WallClock::Pin(moment); }
    ~PinnedWallClock() { WallClock::Pin(std::nullopt); }
    PinnedWallClock(const PinnedWallClock&) = delete;
    PinnedWallClock& operator=(const PinnedWallClock&) = delete;
};
