#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Our attribution SDK: named events appended to "attribution-events.jsonl" in the data directory
/// ({"event": name}). Events sent before `Init` are refused, as a real SDK drops them. With no data
/// directory (tests) only `sent()` keeps them.
class Attribution {
public:
    static constexpr const char* kEventsFile = "attribution-events.jsonl";

    explicit Attribution(std::filesystem::path dataDir);

    void Init() { ready_ = true; }
    bool ready() const { return ready_; }
    /// Records one event; false (logged) before `Init`.
    bool SendEvent(std::string_view name);

    const std::vector<std::string>& sent() const { return sent_; }

private:
    std::filesystem::path dataDir_;
    bool ready_ = false;
    std::vector<std::string> sent_;
};
