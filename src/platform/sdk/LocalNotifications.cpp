/*
 * Keeps channels and notifications in memory and mirrors them to one JSON file. The constructor
 * loads that file, and each call that changes the lists ends in Store, which rewrites it whole.
 * Delivery is not recorded anywhere: IsDue compares a fire time with the wall clock on each query,
 * and the status, the two listings and the emptying of the tray all rest on it. A channel must be
 * registered before anything is sent on it. nextId_ is stored too, so that ids go on rising across
 * runs.
 */
#include "platform/sdk/LocalNotifications.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/sdk/DataFile.h"

namespace {

long long Seconds(WallClock::TimePoint moment) {
    // Drops any fraction of a second, cutting towards 1970: a moment 2.7 seconds after it is
    // stored as 2.
    return std::chrono::duration_cast<std::chrono::seconds>(moment.time_since_epoch()).count();
}

// The calendar's reach either side of 1970, in seconds: a stored time beyond it is held at its edge.
const long long kMaxSeconds =
    std::chrono::duration_cast<std::chrono::seconds>(WallClock::TimePoint::duration::max()).count() - 1;

WallClock::TimePoint FromSeconds(long long seconds) { return WallClock::TimePoint(std::chrono::seconds(seconds)); }

// A stored whole number held within [low, high], so that a planted 1e300 or 9.2e18 stays usable.
long long Whole(const nlohmann::json& value, long long low, long long high) {
    // Unsigned comes first because is_number_integer is true for it as well, and a value past the
    // long long range read as signed would come out negative.
    if (value.is_number_unsigned())
        return std::min(value.get<unsigned long long>(), static_cast<unsigned long long>(high));
    if (value.is_number_integer()) return std::clamp(value.get<long long>(), low, high);
    if (!value.is_number_float()) throw std::invalid_argument("not a number");
    const double number = value.get<double>();
    if (std::isnan(number)) throw std::invalid_argument("not a number");
    // Both bounds are tested before the cast, since turning a double outside the long long range
    // into an integer is undefined; 1e300 gives high instead.
    if (number <= static_cast<double>(low)) return low;
    if (number >= static_cast<double>(high)) return high;
    return static_cast<long long>(number);
}

int WholeInt(const nlohmann::json& value) {
    return static_cast<int>(Whole(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {
    if (dataDir_.empty()) return;
    std::string text;
    if (!DataFile::Read(dataDir_ / kFile, text)) return;
    // A text that does not parse gives a discarded value instead of throwing; the first at() below
    // then throws on it, so broken JSON and missing or mistyped fields end in the same catch.
    const nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    try {
        for (const auto& c : stored.at("channels")) {
            channels_.push_back(
                {c.at("id"), c.at("name"), c.at("description"), Importance(WholeInt(c.at("importance")))});
        }
        for (const auto& n : stored.at("notifications")) {
            notifications_.push_back({n.at("title"), n.at("text"),
                                      FromSeconds(Whole(n.at("fireTime"), -kMaxSeconds, kMaxSeconds)),
                                      n.at("largeIcon"), WholeInt(n.at("id")), n.at("channel")});
        }
        nextId_ = static_cast<int>(Whole(stored.at("nextId"), 1, std::numeric_limits<int>::max()));
    } catch (const std::exception&) {
        spdlog::warn("{} is not a list of notifications; starting with none", (dataDir_ / kFile).string());
        // Entries read before the failure are dropped as well, so the lists are loaded whole or
        // not at all.
        channels_.clear();
        notifications_.clear();
        nextId_ = 1;
    }
}

void LocalNotifications::RegisterChannel(const Channel& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(), [&](const Channel& c) { return c.id == channel.id; });
    if (it != channels_.end()) {
        *it = channel;
    } else {
        channels_.push_back(channel);
    }
    Store();
}

int LocalNotifications::SendNotification(Notification notification, const std::string& channelId) {
    const bool known =
        std::any_of(channels_.begin(), channels_.end(), [&](const Channel& c) { return c.id == channelId; });
    if (!known) {
        spdlog::warn("notification not sent: the channel {} is not registered", channelId);
        return 0;
    }
    // The increment below would overflow at the int maximum, so 2147483646 is the last id given
    // out.
    if (nextId_ == std::numeric_limits<int>::max()) {
        spdlog::warn("notification not sent: every notification id is spent");
        return 0;
    }
    notification.id = nextId_++;
    notification.channel = channelId;
    notifications_.push_back(std::move(notification));
    Store();
    return notifications_.back().id;
}

bool LocalNotifications::IsDue(const Notification& notification) const {
    // A fire time equal to now counts as due, so at a given moment a notification belongs to
    // either Pending or Delivered, not both.
    return notification.fireTime <= WallClock::Now();
}

LocalNotifications::Status LocalNotifications::CheckScheduledNotificationStatus(int id) const {
    const auto it =
        std::find_if(notifications_.begin(), notifications_.end(), [id](const Notification& n) { return n.id == id; });
    if (it == notifications_.end()) return Status::Unavailable;
    return IsDue(*it) ? Status::Delivered : Status::Scheduled;
}

void LocalNotifications::CancelAllDisplayedNotifications() {
    // nextId_ stays as it is, so the id of a dropped notification is not given out again and its
    // status reads Unavailable.
    std::erase_if(notifications_, [this](const Notification& n) { return IsDue(n); });
    Store();
}

void LocalNotifications::CancelAllNotifications() {
    notifications_.clear();
    Store();
}

std::vector<LocalNotifications::Notification> LocalNotifications::Pending() const {
    std::vector<Notification> pending;
    for (const Notification& n : notifications_) {
        if (!IsDue(n)) pending.push_back(n);
    }
    return pending;
}

std::vector<LocalNotifications::Notification> LocalNotifications::Delivered() const {
    std::vector<Notification> delivered;
    for (const Notification& n : notifications_) {
        if (IsDue(n)) delivered.push_back(n);
    }
    return delivered;
}

void LocalNotifications::Store() const {
    if (dataDir_.empty()) return;
    nlohmann::ordered_json out;
    out["nextId"] = nextId_;
    out["channels"] = nlohmann::ordered_json::array();
    for (const Channel& c : channels_) {
        out["channels"].push_back({{"id", c.id},
                                   {"name", c.name},
                                   {"description", c.description},
                                   {"importance", static_cast<int>(c.importance)}});
    }
    out["notifications"] = nlohmann::ordered_json::array();
    for (const Notification& n : notifications_) {
        // The constructor reads each of these keys with at(), so a key renamed or left out here
        // makes the next run reject the whole file.
        out["notifications"].push_back({{"id", n.id},
                                        {"channel", n.channel},
                                        {"title", n.title},
                                        {"text", n.text},
                                        {"fireTime", Seconds(n.fireTime)},
                                        {"largeIcon", n.largeIcon}});
    }
    DataFile::WriteAtomically(dataDir_ / kFile, DataFile::Dump(out, 2) + "\n");
}
