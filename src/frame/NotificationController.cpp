/*
 * Clears the shown notifications at each start, registers the channel and sends a reminder on it.
 */
#include "frame/NotificationController.h"

#include "platform/Engine.h"

void NotificationController::Start() {
    LocalNotifications notifications(Engine::Current().config().dataDir);
    notifications.CancelAllDisplayedNotifications();
    notifications.RegisterChannel({.id = kChannelId,
                                   .name = "Default Channel",
                                   .description = "Generic notifications",
                                   .importance = LocalNotifications::Importance::High});
    reminderId_ = notifications.SendNotification(Reminder(), kChannelId);
    // The cancel also removes the reminder just sent, so it is sent again and the stored id is
    // replaced by the new one.
    if (notifications.CheckScheduledNotificationStatus(reminderId_) == LocalNotifications::Status::Scheduled) {
        // Earlier reminders go, so only the one due a day from now stays.
        notifications.CancelAllNotifications();
        reminderId_ = notifications.SendNotification(Reminder(), kChannelId);
    }
}

LocalNotifications::Notification NotificationController::Reminder() {
    // The clock is read at each call, so a reminder sent again is due 24 hours after its own
    // sending.
    return {.title = kTitle, .text = kText, .fireTime = WallClock::Now() + kDelay, .largeIcon = kLargeIcon};
}
