#pragma once

#include "platform/core/Behaviour.h"

namespace Orvane::Playkit {

class AdsManager;
class ABTestingManager;

/// The app frame's service locator, on the frame root that outlives scene loads. Stand-in: it finds
/// (or adds) its ad and A/B managers and records the game-start and game-finish reports; launch
/// counting, the other managers and the reports to analytics are not written yet.
class OVManager : public Behaviour {
public:
    /// The live locator. Not reset by scene loads: the frame root persists across them.
    inline static Ref<OVManager> instance;

    Ref<AdsManager> adsManager;
    Ref<ABTestingManager> abTestingManager;

    /// True from a game start until its finish.
    bool HasGameStarted = false;

    /// A level starts (ignored while one is running). Stand-in: records it only.
    void OnGameStarted(int level);
    /// The running level ends (ignored when none runs). Stand-in: records it only.
    void OnGameFinished(bool levelComplete, float score);

    // Stand-in records of the reports, until analytics take them.
    int gamesStarted = 0;
    int gamesFinished = 0;
    int lastStartedLevel = 0;
    bool lastLevelComplete = false;
    float lastScore = 0.0f;

protected:
    void Awake() override;
};

}  // namespace Orvane::Playkit
