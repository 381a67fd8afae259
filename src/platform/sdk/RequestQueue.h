#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <nlohmann/json.hpp>

/// The queue of requests to the maker's server. There is no network here, so requests are only
/// kept: in "requests.json" of the data directory, across runs, the newest `capacity` of them (the
/// oldest give way, so a device that never reaches the server does not fill its storage).
class RequestQueue {
public:
    static constexpr const char* kFile = "requests.json";
    static constexpr size_t kDefaultCapacity = 64;

    /// Reads the requests a previous run left; an unreadable file starts an empty queue (logged).
    explicit RequestQueue(std::filesystem::path dataDir, size_t capacity = kDefaultCapacity);

    /// Queues `request` and stores the queue.
    void Enqueue(nlohmann::ordered_json request);

    const std::deque<nlohmann::ordered_json>& pending() const { return pending_; }

private:
    std::filesystem::path dataDir_;
    size_t capacity_;
    std::deque<nlohmann::ordered_json> pending_;
};
