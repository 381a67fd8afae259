#pragma once

/// Whether the device can reach a network: some interface other than loopback is up, running and
/// has an address. While the current engine's device is offline (the command line's --offline)
/// every answer is false.
class Connectivity {
public:
    /// Asks the system at most every `kRecheckSeconds` of real time and answers from the last
    /// look in between, so it may be called every frame.
    static bool IsReachable();

    static constexpr double kRecheckSeconds = 0.5;
};
