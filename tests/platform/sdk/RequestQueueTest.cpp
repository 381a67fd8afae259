/*
 * Checks that queued requests are kept on disk between runs within a size limit, and that
 * attribution events are accepted only after Init. Opening a second queue on the same folder plays
 * the part of a later run.
 */
#include <gtest/gtest.h>

#include "platform/prefs/support/LogCapture.h"
#include "platform/prefs/support/TempDir.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/RequestQueue.h"

namespace {

TEST(RequestQueue, RequestsOutliveTheRunAndTheOldestGiveWay) {
    TempDir dir;
    {
        RequestQueue queue(dir.path(), 3);
        for (int i = 1; i <= 2; ++i) queue.Enqueue({{"n", i}});
    }
    RequestQueue later(dir.path(), 3);
    ASSERT_EQ(later.pending().size(), 2u) << "a later run finds what was queued";
    // With a limit of 3, adding 3, 4 and 5 to the stored 1 and 2 pushes out the two oldest.
    for (int i = 3; i <= 5; ++i) later.Enqueue({{"n", i}});
    ASSERT_EQ(later.pending().size(), 3u);
    EXPECT_EQ(later.pending().front()["n"], 3);
    // Reads the folder while later is still alive, so Enqueue itself must write the file, not the
    // destructor.
    EXPECT_EQ(RequestQueue(dir.path(), 3).pending().back()["n"], 5);
}

TEST(RequestQueue, ABrokenFileStartsAnEmptyQueue) {
    TempDir dir;
    dir.Write(RequestQueue::kFile, "[{\"n\":1},");
    LogCapture log;
    RequestQueue queue(dir.path());
    EXPECT_TRUE(queue.pending().empty());
    EXPECT_NE(log.text().find("starting an empty queue"), std::string::npos);
    queue.Enqueue({{"n", 2}});
    // Only the new request is there; entry 1 of the broken file was not salvaged.
    EXPECT_EQ(RequestQueue(dir.path()).pending().size(), 1u);
}

TEST(Attribution, EventsBeforeInitAreDropped) {
    TempDir dir;
    Attribution sdk(dir.path());
    LogCapture log;
    EXPECT_FALSE(sdk.SendEvent("early"));
    sdk.Init();
    EXPECT_TRUE(sdk.SendEvent("20_game_launch"));
    EXPECT_EQ(sdk.sent(), std::vector<std::string>{"20_game_launch"});
    // The file holds one line, so the early event was neither written nor kept back for Init.
    EXPECT_EQ(TempDir::Read(dir.path() / Attribution::kEventsFile), "{\"event\":\"20_game_launch\"}\n");
}

}  // namespace
