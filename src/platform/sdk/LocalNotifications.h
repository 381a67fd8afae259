#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/WallClock.h"

/// Our local-notification facility: channels, scheduled notifications and the tray, kept in
/// "notifications.json" of the data directory so that a later run sees what is scheduled. A
/// notification whose time has come counts as delivered (in the tray) from then on. With no data
/// directory (tests) it lives in memory.
class LocalNotifications {
public:
    static constexpr const char* kFile = "notifications.json";

    enum class Importance : int { None = 0, Low = 2, Default = 3, High = 4 };
    /// What the facility can tell about a notification id.
    enum class Status : int { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        Importance importance = Importance::Default;
    };
    struct Notification {
        std::string title;
        std::string text;
        WallClock::TimePoint fireTime;
        std::string largeIcon = {};
        // Filled by the facility:
        int id = 0;
        std::string channel = {};
    };

    /// Reads what a previous run left; an unreadable file starts empty (logged).
    explicit LocalNotifications(std::filesystem::path dataDir);

    /// Registers a channel; an existing id is updated.
    void RegisterChannel(const Channel& channel);
    /// Schedules `notification` on `channelId` and returns its id; 0 (logged) when the channel is
    /// not registered.
    int SendNotification(Notification notification, const std::string& channelId);
    Status CheckScheduledNotificationStatus(int id) const;
    /// Empties the tray.
    void CancelAllDisplayedNotifications();
    /// Empties the tray and drops every scheduled notification.
    void CancelAllNotifications();

    /// Scheduled and not yet due, in scheduling order.
    std::vector<Notification> Pending() const;
    /// In the tray.
    std::vector<Notification> Delivered() const;
    const std::vector<Channel>& channels() const { return channels_; }

private:
    bool IsDue(const Notification& notification) const;
    void Store() const;

    std::filesystem::path dataDir_;
    std::vector<Channel> channels_;
    std::vector<Notification> notifications_;  // scheduled or delivered, not cancelled
    int nextId_ = 1;
};
