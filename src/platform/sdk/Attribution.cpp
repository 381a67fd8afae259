/*
 * Refuses events until the ready flag is set, then appends each accepted one to the log file if
 * there is a data directory. The in-memory list gets it either way, even when the append fails.
 */
#include "platform/sdk/Attribution.h"

#include <spdlog/spdlog.h>

#include "platform/sdk/DataFile.h"

Attribution::Attribution(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

bool Attribution::SendEvent(std::string_view name) {
    if (!ready_) {
        spdlog::warn("attribution event {} dropped: the SDK is not initialised", name);
        return false;
    }
    if (!dataDir_.empty()) {
        nlohmann::ordered_json event;
        event["event"] = name;
        DataFile::AppendLine(dataDir_ / kEventsFile, event);
    }
    sent_.emplace_back(name);
    return true;
}
