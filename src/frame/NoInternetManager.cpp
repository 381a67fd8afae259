/*
 * Shows or hides the overlay object to match the reported network; it starts hidden, and nothing
 * changes until CheckInternet is called.
 */
#include "frame/NoInternetManager.h"

#include "platform/core/GameObject.h"
#include "platform/sdk/Connectivity.h"

namespace Orvane::Playkit {

void NoInternetManager::Awake() {
    BaseManager::Awake();
    if (canvas) canvas->SetActive(false);
}

void NoInternetManager::CheckInternet() {
    if (canvas) canvas->SetActive(!Connectivity::IsReachable());
}

bool NoInternetManager::overlayShown() const { return canvas && canvas->activeSelf(); }

}  // namespace Orvane::Playkit
