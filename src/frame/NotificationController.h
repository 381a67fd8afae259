#pragma once

#include "platform/core/Behaviour.h"
#include "platform/sdk/LocalNotifications.h"

/// Keeps one reminder pending, due 24 hours after the latest start of the game scene, so that a
/// player who stays away a day is invited back. A behaviour of the game scene.
class NotificationController : public Behaviour {
public:
    static constexpr const char* kChannelId = "channel_id";
    static constexpr const char* kTitle = "Complete Your Mission!🎯";
    static constexpr const char* kText = "Save Your People From Zombies!🧟";
    static constexpr const char* kLargeIcon = "icon_0";
    static constexpr auto kDelay = std::chrono::hours(24);

    /// The id of the reminder sent at this start.
    int reminderId() const { return reminderId_; }

protected:
    void Start() override;

private:
    static LocalNotifications::Notification Reminder();

    int reminderId_ = 0;
};
