/*
 * Fills the two static shortcuts by searching the active scene's roots, and passes on destructions
 * that are not a quit. OnApplicationQuit has to run before OnDestroy for isQuitting to tell them
 * apart.
 */
#include "frame/BaseManager.h"

#include "frame/CrossPromo.h"
#include "frame/OVManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace Orvane::Playkit {

void BaseManager::Awake() {
    if (IsInit()) return;
    Scene& scene = SceneManager::GetActiveScene();
    for (int i = 0; i < scene.rootCount() && !IsInit(); ++i) {
        const GameObject& root = *scene.GetRoot(i);
        // Each shortcut is tested alone, since the two may be found under different roots.
        if (!OVMANAGER) OVMANAGER = root.GetComponentInChildren<OVManager>(true);
        if (!CROSSPROMO) CROSSPROMO = root.GetComponentInChildren<CrossPromo>(true);
    }
}

void BaseManager::OnApplicationQuit() { isQuitting = true; }

void BaseManager::OnDestroy() {
    if (!isQuitting) OnDestroyNotQuitting();
}

}  // namespace Orvane::Playkit
