/*
 * Checks that channels and scheduled notifications pass from one LocalNotifications object to the
 * next through a file in a shared directory, and that bad stored data is tolerated. Pinned clocks
 * carry a notification past its fire time without waiting, and a second object over the same
 * directory plays the next run. A channel has to be registered before anything is sent to it, and
 * a returned id of 0 means the send was refused.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/WallClock.h"
#include "platform/prefs/support/LogCapture.h"
#include "platform/prefs/support/TempDir.h"
#include "platform/sdk/LocalNotifications.h"

namespace {

using namespace std::chrono;
using Status = LocalNotifications::Status;

const WallClock::TimePoint kNoon = sys_days{year{2027} / March / 10} + hours{12};

LocalNotifications::Notification Due(WallClock::TimePoint when) {
    return {.title = "t", .text = "x", .fireTime = when, .largeIcon = "icon_0"};
}

TEST(LocalNotifications, WhatIsScheduledOutlivesTheRunAndIsDeliveredWhenDue) {
    TempDir dir;
    const PinnedWallClock now{kNoon};
    int id = 0;
    {
        LocalNotifications facility(dir.path());
        facility.RegisterChannel(
            {.id = "c", .name = "C", .description = "d", .importance = LocalNotifications::Importance::High});
        id = facility.SendNotification(Due(kNoon + hours{1}), "c");
        EXPECT_EQ(facility.CheckScheduledNotificationStatus(id), Status::Scheduled);
    }
    // The first object is gone by now, so whatever this one knows it read back from the directory.
    LocalNotifications later(dir.path());
    ASSERT_EQ(later.Pending().size(), 1u);
    EXPECT_EQ(later.Pending()[0].channel, "c");
    EXPECT_EQ(later.channels()[0].importance, LocalNotifications::Importance::High);
    // This pin nests inside the noon one and reads 14:00, an hour past the 13:00 fire time, so the
    // status changes through the clock alone.
    const PinnedWallClock afterwards{kNoon + hours{2}};
    EXPECT_EQ(later.CheckScheduledNotificationStatus(id), Status::Delivered);
    EXPECT_EQ(later.Delivered().size(), 1u);
    later.CancelAllDisplayedNotifications();
    EXPECT_EQ(later.CheckScheduledNotificationStatus(id), Status::Unavailable);
    EXPECT_GT(later.SendNotification(Due(kNoon + hours{5}), "c"), id) << "ids are never reused";
}

TEST(LocalNotifications, AChannelIsUpdatedByItsIdAndAnUnknownOneRefused) {
    LocalNotifications facility({});
    facility.RegisterChannel(
        {.id = "c", .name = "Old", .description = "", .importance = LocalNotifications::Importance::Low});
    facility.RegisterChannel(
        {.id = "c", .name = "New", .description = "", .importance = LocalNotifications::Importance::Low});
    ASSERT_EQ(facility.channels().size(), 1u);
    EXPECT_EQ(facility.channels()[0].name, "New");
    LogCapture log;
    EXPECT_EQ(facility.SendNotification(Due(WallClock::Now() + hours{1}), "other"), 0);
    EXPECT_TRUE(facility.Pending().empty());
}

TEST(LocalNotifications, ABrokenFileStartsWithNone) {
    TempDir dir;
    // This parses as JSON but has the wrong shape, a number where the list of channels belongs, so
    // a syntax check alone would let it through.
    dir.Write(LocalNotifications::kFile, "{\"channels\": 3}");
    LogCapture log;
    LocalNotifications facility(dir.path());
    EXPECT_TRUE(facility.channels().empty());
    EXPECT_NE(log.text().find("starting with none"), std::string::npos);
}

// Numbers a planted or damaged file may hold are held at the edge of what the facility can count.
TEST(LocalNotifications, StoredNumbersBeyondRangeAreHeldAtTheirEdge) {
    struct Case {
        const char* name;
        const char* nextId;
        const char* fireTime;
        int expectedSentId;  // 0: every id is spent, nothing more is sent
    };
    // 2147483647 is the largest 32-bit int, so no id can follow it and the send yields 0; 1e300 is
    // held at the same edge. A negative counter starts again at 1, while 7 is handed out as it
    // stands.
    const Case cases[] = {
        {"the last id", "2147483647", "0", 0},
        {"an id beyond any int", "1e300", "0", 0},
        {"a negative id", "-5", "0", 1},
        {"a time far in the future", "7", "9.2e18", 7},
        {"a time far in the past", "7", "-9.2e18", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const PinnedWallClock now{kNoon};
        // The numbers are spliced in as text so that 1e300 reaches the parser unconverted. The
        // stored notification's own huge id must not disturb the next one, which follows nextId.
        dir.Write(
            LocalNotifications::kFile,
            std::string("{\"nextId\": ") + c.nextId +
                ", \"channels\": [{\"id\": \"c\", \"name\": \"C\", \"description\": \"d\", \"importance\": 1e300}],"
                " \"notifications\": [{\"id\": 1e300, \"channel\": \"c\", \"title\": \"t\", \"text\": \"x\", "
                "\"fireTime\": " +
                c.fireTime + ", \"largeIcon\": \"i\"}]}");
        LocalNotifications facility(dir.path());
        ASSERT_EQ(facility.channels().size(), 1u);
        EXPECT_EQ(facility.SendNotification(Due(kNoon + hours{1}), "c"), c.expectedSentId);
    }
}

}  // namespace
