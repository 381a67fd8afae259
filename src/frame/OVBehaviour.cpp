/*
 * Fills the shared slots through which the scene's behaviours find each other. Derived behaviours
 * call the base Awake first, then register themselves.
 */
#include "frame/OVBehaviour.h"

#include "frame/DataManager.h"
#include "frame/OVManager.h"

namespace Orvane {

void OVBehaviour::Awake() {
    if (!OVMANAGER) OVMANAGER = Playkit::OVManager::instance;
}

void OVBehaviour::dataManager(DataManager* value) { DATAMANAGER = value; }
void OVBehaviour::ovManager(Playkit::OVManager* value) { OVMANAGER = value; }
void OVBehaviour::player(Player* value) { PLAYER = value; }
void OVBehaviour::cam(Cam* value) { CAM = value; }

void OVBehaviour::OnApplicationQuit() { isQuitting = true; }

void OVBehaviour::OnDestroy() {
    // Cleanup that reaches other behaviours belongs in OnDestroyNotQuitting, which is skipped once
    // the app is quitting.
    if (!isQuitting) OnDestroyNotQuitting();
}

void Player::Awake() {
    OVBehaviour::Awake();
    player(this);
}

void Cam::Awake() {
    OVBehaviour::Awake();
    cam(this);
}

}  // namespace Orvane
