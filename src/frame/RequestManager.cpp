/*
 * Wraps a session record in a request with its kind and game id and puts it on the `RequestQueue`
 * that `Awake` opens on the engine's data directory.
 */
#include "frame/RequestManager.h"

#include <spdlog/spdlog.h>

#include "frame/OVManager.h"
#include "platform/Engine.h"

namespace Orvane::Playkit {

void RequestManager::Awake() {
    BaseManager::Awake();
    queue_ = std::make_unique<RequestQueue>(Engine::Current().config().dataDir);
}

void RequestManager::QueueSession(const nlohmann::ordered_json& session) {
    // A session that comes before `Awake` is dropped.
    if (!queue_) return;
    const OVConfig* config = ovManager() ? &ovManager()->ovConfig : nullptr;
    nlohmann::ordered_json request;
    request["kind"] = "session";
    // Without a frame the request is still queued, with an empty game id.
    request["game"] = config ? config->gameOvId : "";
    request["body"] = session;
    queue_->Enqueue(std::move(request));
    if (config && config->HasLog(PKRequests))
        spdlog::info("[Playkit] request queued ({} waiting)", queue_->pending().size());
}

}  // namespace Orvane::Playkit
