#pragma once

/// Our stand-in for the store's rate-the-game pop-up: whoever opens or closes it says so, and the
/// ad service asks whether it is on screen.
class RateManager {
public:
    /// The pop-up is on screen.
    static bool IsShow();
    static void SetShown(bool shown);
};
