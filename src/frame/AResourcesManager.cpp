/*
 * Runs the deferred unload and the optional log for the resource loaders; a request only sets a
 * flag, so several made before one Update cost a single unload.
 */
#include "frame/AResourcesManager.h"

#include <spdlog/spdlog.h>

#include "frame/OVManager.h"

namespace Orvane {

void AResourcesManager::Update() {
    if (!_needUnload) return;
    _needUnload = false;
    Resources::UnloadUnusedAssets();
}

void AResourcesManager::DebugLog(std::string_view message) const {
    const Playkit::OVManager* frame = ovManager();
    if (frame && frame->ovConfig.HasLog(Playkit::PKResourceLoad))
        spdlog::info("[Playkit - Ressource Loader] {}", message);
}

}  // namespace Orvane
