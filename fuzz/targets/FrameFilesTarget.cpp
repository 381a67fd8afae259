// The frame's own files in the data directory, as a previous run, a full disk or a hostile
// hand may have left them: read, used and written again as the game does.
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzTargets.h"
#include "platform/core/WallClock.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/DataFile.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/RequestQueue.h"

namespace {

namespace fs = std::filesystem;

// One empty folder per process and input; in memory where the system offers it.
const fs::path& EmptyFolder() {
    static const fs::path folder = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                                   ("holdout-fuzz-frame-" + std::to_string(getpid()));
    spdlog::set_level(spdlog::level::off);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder, ignored);
    return folder;
}

void Plant(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A property of the game's files that must hold whatever the bytes.
void Require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

void FuzzTargets::Notifications(const uint8_t* data, size_t size) {
    const fs::path& dir = EmptyFolder();
    Plant(dir / LocalNotifications::kFile, data, size);
    const PinnedWallClock now{WallClock::TimePoint(std::chrono::seconds(1'767'225'600))};
    LocalNotifications notifications(dir);
    notifications.Pending();
    notifications.Delivered();
    const std::string channel = notifications.channels().empty() ? "c" : notifications.channels().front().id;
    notifications.RegisterChannel({channel, "name", "text", LocalNotifications::Importance::Default});
    const int id = notifications.SendNotification({"title", "text", WallClock::Now() + std::chrono::hours(1)}, channel);
    notifications.CheckScheduledNotificationStatus(id);
    notifications.CancelAllDisplayedNotifications();
    // What it wrote reads back whole.
    LocalNotifications again(dir);
    Require(again.channels().size() == notifications.channels().size());
    Require(again.Pending().size() == notifications.Pending().size());
}

void FuzzTargets::Requests(const uint8_t* data, size_t size) {
    const fs::path& dir = EmptyFolder();
    Plant(dir / RequestQueue::kFile, data, size);
    constexpr size_t kCapacity = 8;
    RequestQueue queue(dir, kCapacity);
    Require(queue.pending().size() <= kCapacity);
    queue.Enqueue({{"event", std::string(Text(data, size))}});
    RequestQueue again(dir, kCapacity);
    Require(again.pending().size() == queue.pending().size());
}

void FuzzTargets::SessionRecord(const uint8_t* data, size_t size) {
    const fs::path& dir = EmptyFolder();
    // Whatever a previous run left under the record's name and its temporary is replaced.
    const size_t half = size / 2;
    Plant(dir / Analytics::kSessionFile, data, half);
    Plant(dir / (std::string(Analytics::kSessionFile) + ".tmp"), data + half, size - half);
    // The record holds names and texts the game took from outside (levels, placements, creatives):
    // any bytes, valid UTF-8 or not.
    nlohmann::ordered_json session;
    session["name"] = std::string(Text(data, half));
    session["games"] = nlohmann::ordered_json::array({{{"level", std::string(Text(data + half, size - half))}}});
    Analytics analytics(dir);
    Require(analytics.WriteSession(session));
    std::string text;
    Require(DataFile::Read(dir / Analytics::kSessionFile, text));
    Require(!nlohmann::json::parse(text, nullptr, false).is_discarded());
}

void FuzzTargets::EventLogs(const uint8_t* data, size_t size) {
    const fs::path& dir = EmptyFolder();
    // A log as a kill or a full disk may leave it: any bytes, its last line torn or not.
    const fs::path log = dir / Analytics::kEventsFile;
    Plant(log, data, size);
    const size_t before = DataFile::ReadLines(log).size();
    Analytics analytics(dir);
    analytics.LogEvent("first");
    analytics.LogEvent(std::string(Text(data, size > 16 ? 16 : size)), {{"n", 1.0}});
    // Both events are read back as lines of their own, after what was there.
    const auto lines = DataFile::ReadLines(log);
    Require(lines.size() == before + 2);
    Require(lines[before]["event"] == "first");
}
