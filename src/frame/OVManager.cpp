#include "frame/OVManager.h"

#include "frame/ABTestingManager.h"
#include "frame/ads/AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace Orvane::Playkit {

namespace {
template <class T>
T* FindOrAdd(GameObject& root) {
    if (T* found = root.GetComponentInChildren<T>(true)) return found;
    return root.AddComponent<T>();
}
}  // namespace

void OVManager::Awake() {
    if (instance && instance.get() != this) {
        // A second frame root (from a reloaded scene) gives way to the one already running.
        Destroy(&gameObject());
        return;
    }
    instance = this;
    adsManager = FindOrAdd<AdsManager>(gameObject());
    abTestingManager = FindOrAdd<ABTestingManager>(gameObject());
    if (!gameObject().parent()) SceneManager::DontDestroyOnLoad(&gameObject());
}

void OVManager::OnGameStarted(int level) {
    if (HasGameStarted) return;
    HasGameStarted = true;
    ++gamesStarted;
    lastStartedLevel = level;
}

void OVManager::OnGameFinished(bool levelComplete, float score) {
    if (!HasGameStarted) return;
    HasGameStarted = false;
    ++gamesFinished;
    lastLevelComplete = levelComplete;
    lastScore = score;
}

}  // namespace Orvane::Playkit
