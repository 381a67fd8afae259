#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "frame/BaseManager.h"
#include "platform/sdk/RequestQueue.h"

namespace Orvane::Playkit {

/// Queues the session record for the maker's analytics server. The queue is kept in the data
/// directory and never sent from here (there is no network to send it on).
class RequestManager : public BaseManager {
public:
    /// Queues one session upload, tagged with the game's id.
    void QueueSession(const nlohmann::ordered_json& session);

    RequestQueue* queue() const { return queue_.get(); }

protected:
    void Awake() override;

private:
    std::unique_ptr<RequestQueue> queue_;
};

}  // namespace Orvane::Playkit
