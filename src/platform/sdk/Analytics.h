#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// One named parameter of an analytics event: a text or a number.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

/// Our analytics SDK. Events are appended to "analytics-events.jsonl" in the data directory, one
/// JSON object per line ({"event": name, "params": {...}}); the session record replaces
/// "analytics-session.json" whole. With no data directory (tests) nothing is written and only the
/// events of this run are kept, in `events()`.
class Analytics {
public:
    static constexpr const char* kEventsFile = "analytics-events.jsonl";
    static constexpr const char* kSessionFile = "analytics-session.json";

    explicit Analytics(std::filesystem::path dataDir);

    /// A plain event.
    void LogEvent(std::string_view name);
    /// An event with parameters, kept in the given order.
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);
    /// Replaces the stored session record; false (logged) when it cannot be written.
    bool WriteSession(const nlohmann::ordered_json& session);

    /// The events logged through this object, oldest first.
    const std::vector<nlohmann::ordered_json>& events() const { return events_; }

private:
    void Record(nlohmann::ordered_json event);

    std::filesystem::path dataDir_;
    std::vector<nlohmann::ordered_json> events_;
};
