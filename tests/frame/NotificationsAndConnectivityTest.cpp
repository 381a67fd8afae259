/*
 * Checks two features that follow the outside world: the reminder the game scene schedules, and
 * the overlay that shows while the device is offline. The reminder tests start the scene twice on
 * one data folder under a pinned clock, then open the notification store anew and read what is
 * pending or delivered. The clock must be pinned before the scene starts and stay pinned while the
 * store is read, as due times are judged against it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "frame/NoInternetManager.h"
#include "frame/NotificationController.h"
#include "frame/support/FrameLaunch.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/support/TempDir.h"
#include "platform/sdk/Connectivity.h"
#include "platform/sdk/LocalNotifications.h"

namespace {

using namespace std::chrono;

const WallClock::TimePoint kMorning = sys_days{year{2027} / May / 3} + hours{8};

// One start of the game scene's reminder on the store in `dir`.
void StartScene(const TempDir& dir) {
    FrameLaunch launch({.dataDir = dir.path()});
    CreateObject("NotificationController")->AddComponent<NotificationController>();
    launch.Run(0.05);
}

TEST(Reminder, TwoStartsWithinAnHourLeaveOneDueADayAfterTheLatest) {
    TempDir dir;
    {
        const PinnedWallClock first{kMorning};
        StartScene(dir);
    }
    const PinnedWallClock second{kMorning + minutes{40}};
    StartScene(dir);
    const auto pending = LocalNotifications(dir.path()).Pending();
    ASSERT_EQ(pending.size(), 1u);
    // Counted from the second start: 8:00 plus 40 minutes plus 24 hours is 8:40 the next day, and
    // the reminder of the 8:00 start has been replaced.
    EXPECT_EQ(pending[0].fireTime, kMorning + minutes{40} + hours{24});
    EXPECT_EQ(pending[0].title, NotificationController::kTitle);
    EXPECT_EQ(pending[0].text, NotificationController::kText);
    EXPECT_EQ(pending[0].largeIcon, "icon_0");
    EXPECT_EQ(pending[0].channel, "channel_id");
    const auto channels = LocalNotifications(dir.path()).channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].name, "Default Channel");
    EXPECT_EQ(channels[0].importance, LocalNotifications::Importance::High);
}

TEST(Reminder, ADeliveredReminderLeavesTheTrayAtTheNextStart) {
    TempDir dir;
    {
        const PinnedWallClock first{kMorning};
        StartScene(dir);
    }
    // Thirty hours is six past the 24-hour due time, so the reminder counts as delivered before
    // the scene starts again.
    const PinnedWallClock nextDay{kMorning + hours{30}};
    EXPECT_EQ(LocalNotifications(dir.path()).Delivered().size(), 1u) << "the reminder went off";
    StartScene(dir);
    const LocalNotifications after(dir.path());
    EXPECT_TRUE(after.Delivered().empty());
    EXPECT_EQ(after.Pending().size(), 1u);
}

TEST(NoInternetOverlay, FollowsTheNetworkFromOneCheckToTheNext) {
    FrameLaunch launch;
    auto& overlay = *launch.frame().noInternetManager;
    EXPECT_FALSE(overlay.overlayShown()) << "hidden at creation";
    launch.engine().device().offline = true;
    overlay.CheckInternet();
    EXPECT_TRUE(overlay.overlayShown());
    launch.engine().device().offline = false;
    overlay.CheckInternet();
    // Clearing the offline flag does not by itself prove a network, so the expected state is asked
    // of Connectivity instead of being fixed to hidden.
    EXPECT_EQ(overlay.overlayShown(), !Connectivity::IsReachable());
}

}  // namespace
