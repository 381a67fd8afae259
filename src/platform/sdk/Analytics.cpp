/*
 * Builds each event as an ordered JSON object, appends it to the event file when there is a data
 * directory, and keeps it in memory. Both `LogEvent` forms end in `Record`.
 */
#include "platform/sdk/Analytics.h"

#include "platform/sdk/DataFile.h"

Analytics::Analytics(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

void Analytics::LogEvent(std::string_view name) {
    nlohmann::ordered_json event;
    event["event"] = name;
    Record(std::move(event));
}

void Analytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    auto params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        // A repeated name keeps its first position but takes the last value.
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    }
    nlohmann::ordered_json event;
    event["event"] = name;
    event["params"] = std::move(params);
    Record(std::move(event));
}

bool Analytics::WriteSession(const nlohmann::ordered_json& session) {
    // Having nowhere to write counts as success.
    if (dataDir_.empty()) return true;
    return DataFile::WriteAtomically(dataDir_ / kSessionFile, DataFile::Dump(session, 2) + "\n");
}

void Analytics::Record(nlohmann::ordered_json event) {
    // Appended first, because the next line moves the event away.
    if (!dataDir_.empty()) DataFile::AppendLine(dataDir_ / kEventsFile, event);
    events_.push_back(std::move(event));
}
