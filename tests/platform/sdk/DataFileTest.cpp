/*
 * Checks that files written by the data layer stay readable when a write fails or the process dies
 * in the middle of one. Whole records are replaced atomically, while logs grow by one JSON object
 * per line and may end in a torn line. The analytics class uses both ways, so one test kills a
 * process that is busy writing through it and reads what is left.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "platform/prefs/support/TempDir.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/DataFile.h"

namespace {

TEST(DataFile, ReplacingAFileLeavesNoTemporaryBehind) {
    TempDir dir;
    const auto file = dir.path() / "record.json";
    ASSERT_TRUE(DataFile::WriteAtomically(file, "{\"a\":1}"));
    ASSERT_TRUE(DataFile::WriteAtomically(file, "{\"a\":2}"));
    EXPECT_EQ(TempDir::Read(file), "{\"a\":2}");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(DataFile, AnUnwritableFolderIsAFailureNotACrash) {
    // The parent folder is missing, so neither call can create its file; both report false instead
    // of throwing.
    EXPECT_FALSE(DataFile::WriteAtomically("/nonexistent-folder/record.json", "{}"));
    EXPECT_FALSE(DataFile::AppendLine("/nonexistent-folder/log.jsonl", {{"event", "x"}}));
}

TEST(DataFile, ALineTornByAKillIsSkippedOnReading) {
    TempDir dir;
    // The last line lacks its closing brace and line break, as if the write had stopped halfway.
    // The two whole lines before it must survive.
    const auto file = dir.Write("log.jsonl", "{\"event\":\"a\"}\n{\"event\":\"b\"}\n{\"event\":\"c");
    const auto lines = DataFile::ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "b");
    EXPECT_TRUE(DataFile::ReadLines(dir.path() / "missing.jsonl").empty());
}

// A child process rewrites the session record and appends events as fast as it can until it is
// killed without warning; whatever moment the kill hits, both files still read as JSON.
TEST(DataFile, AKilledWriterLeavesValidFiles) {
    TempDir dir;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this loop, so it cannot return into the test runner and run the
    // remaining tests a second time.
    if (child == 0) {
        Analytics analytics(dir.path());
        nlohmann::ordered_json session;
        session["games"] = nlohmann::ordered_json::array();
        for (int i = 0;; ++i) {
            // The record grows by more than 512 bytes a round, so each rewrite takes longer and
            // the kill is likelier to land inside one.
            session["games"].push_back({{"level", i}, {"padding", std::string(512, 'x')}});
            analytics.WriteSession(session);
            analytics.LogEvent("tick", {{"i", static_cast<double>(i)}});
        }
    }
    // Has to be long enough for the child to finish at least one session write and one event,
    // since both files are expected to have content.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    kill(child, SIGKILL);
    int status = 0;
    // Reaps the child, so it is certainly gone before its files are read.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    // With exceptions off, broken text gives a discarded value, which the next line can check.
    const auto session = nlohmann::json::parse(TempDir::Read(dir.path() / Analytics::kSessionFile), nullptr, false);
    ASSERT_FALSE(session.is_discarded()) << "the session record is whole";
    EXPECT_FALSE(session["games"].empty());
    const auto events = DataFile::ReadLines(dir.path() / Analytics::kEventsFile);
    ASSERT_FALSE(events.empty());
    // Events are numbered in order: at most the last one may be missing.
    for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i]["params"]["i"], static_cast<double>(i));
}

TEST(Analytics, EventsAreLinesWithTheirParametersInOrder) {
    TempDir dir;
    Analytics analytics(dir.path());
    analytics.LogEvent("ov_level_finished");
    analytics.LogEvent("custom", {{"zeta", std::string("z")}, {"alpha", 2.5}});
    const std::string text = TempDir::Read(dir.path() / Analytics::kEventsFile);
    // Without parameters the params key is left out. zeta before alpha shows that the order given
    // is kept, not sorted.
    EXPECT_EQ(text,
              "{\"event\":\"ov_level_finished\"}\n"
              "{\"event\":\"custom\",\"params\":{\"zeta\":\"z\",\"alpha\":2.5}}\n");
}

}  // namespace
