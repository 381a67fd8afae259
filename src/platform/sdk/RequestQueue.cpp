/*
 * Holds requests in arrival order in memory and mirrors them to a JSON array on disk. The
 * constructor loads what is stored, and Enqueue adds at the back and rewrites the whole file. Both
 * trim from the front until the queue fits its capacity, which is at least 1.
 */
#include "platform/sdk/RequestQueue.h"

#include <spdlog/spdlog.h>

#include <string>

#include "platform/sdk/DataFile.h"

RequestQueue::RequestQueue(std::filesystem::path dataDir, size_t capacity)
    : dataDir_(std::move(dataDir)), capacity_(capacity > 0 ? capacity : 1) {
    if (dataDir_.empty()) return;
    std::string text;
    if (!DataFile::Read(dataDir_ / kFile, text)) return;
    const auto stored = nlohmann::ordered_json::parse(text, nullptr, false);
    // Text that does not parse comes back as a discarded value, which is not an array either, so
    // it takes this branch too.
    if (!stored.is_array()) {
        spdlog::warn("{} is not a list of requests; starting an empty queue", (dataDir_ / kFile).string());
        return;
    }
    for (const auto& request : stored) pending_.push_back(request);
    while (pending_.size() > capacity_) pending_.pop_front();
}

void RequestQueue::Enqueue(nlohmann::ordered_json request) {
    pending_.push_back(std::move(request));
    while (pending_.size() > capacity_) pending_.pop_front();
    if (dataDir_.empty()) return;
    auto all = nlohmann::ordered_json::array();
    for (const auto& entry : pending_) all.push_back(entry);
    DataFile::WriteAtomically(dataDir_ / kFile, DataFile::Dump(all) + "\n");
}
