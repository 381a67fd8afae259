#pragma once

#include <string>

class GameObject;
class Scene;

/// The app frame's root: the locator first, then the app data, the A/B tests, analytics, the
/// attribution fan-out, the request queue, haptics, the cross-promotion box and the ad service
/// (last, as it starts the attribution SDKs that the others have queued events for); then the
/// frame's screens (settings and the no-network overlay). It is built
/// with every load of the game scene; only the first one survives (it moves out of the scene and
/// later copies remove themselves).
class FrameRootPrefab {
public:
    /// The names of the two music loops.
    static constexpr const char* kGameMusic = "Calm";
    static constexpr const char* kMenuMusic = "Brisk";

    /// The frame root, opening `startScreen` once the frame is up, for pictures of it: "settings"
    /// opens the settings screen, "no-internet" checks the network every frame as the menus do
    /// (so the overlay shows while there is none, or with --offline); "interstitial" and
    /// "rewarded" show that ad as soon as one is ready; "consent-1" to "consent-3" open that page
    /// of the consent dialog and "ad-debugger" the ad network's debug panel once the network is
    /// up; "" opens nothing.
    static GameObject* Build(Scene& scene, const std::string& startScreen = {});
    static constexpr const char* kScreens[] = {"settings",  "no-internet", "interstitial", "rewarded",
                                               "consent-1", "consent-2",   "consent-3",    "ad-debugger"};
};
