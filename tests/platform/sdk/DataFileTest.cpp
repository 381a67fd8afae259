#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <vector>

#include "platform/prefs/support/TempDir.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/DataFile.h"
#include "platform/sdk/DeviceInfo.h"
#include "platform/sdk/LocalNotifications.h"
#include "platform/sdk/RequestQueue.h"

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

namespace fs = std::filesystem;

bool IsRegularFile(const fs::path& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Everything the frame's layers write into a data directory, each in the way the game does.
void WriteEveryFrameFile(const fs::path& dir) {
    Analytics analytics(dir);
    analytics.WriteSession({{"games", 1}});
    analytics.LogEvent("ov_level_finished");
    Attribution attribution(dir);
    attribution.Init();
    attribution.SendEvent("20_game_launch");
    RequestQueue(dir, 4).Enqueue({{"n", 1}});
    LocalNotifications notifications(dir);
    notifications.RegisterChannel({"c", "name", "text", LocalNotifications::Importance::Default});
    DeviceInfo::DeviceId(dir);
}

const std::vector<std::string> kFrameFiles = {Analytics::kSessionFile,   Analytics::kEventsFile,
                                              Attribution::kEventsFile,  RequestQueue::kFile,
                                              LocalNotifications::kFile, DeviceInfo::kDeviceIdFile};

// A link planted under any name the game writes, or under its temporary, leads nowhere: the
// outside file stays as it was and the game's own file is a regular file in the directory.
TEST(DataFile, PlantedLinksNeverLeadOutsideTheDirectory) {
    for (const char* suffix : {"", ".tmp"}) {
        SCOPED_TRACE(std::string("links at the names with \"") + suffix + "\"");
        TempDir outside;
        TempDir dir;
        for (const std::string& name : kFrameFiles) {
            const fs::path target = outside.Write(name, "outside\n");
            fs::create_symlink(target, dir.path() / (name + suffix));
        }
        WriteEveryFrameFile(dir.path());
        for (const std::string& name : kFrameFiles) {
            EXPECT_EQ(TempDir::Read(outside.path() / name), "outside\n") << name << " was written through its link";
            EXPECT_TRUE(IsRegularFile(dir.path() / name)) << name;
        }
    }
}

// What stands in place of a file the game reads at start: it must neither hang nor fill memory,
// and it is moved aside so that the game starts that file afresh.
TEST(DataFile, WhatIsNotARegularFileIsMovedAsideUnread) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> plant;
    };
    const std::vector<Case> cases = {
        {"a FIFO", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); }},
        {"a directory", [](const fs::path& at) { fs::create_directory(at); }},
        {"a link to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
        {"a file beyond the size limit",
         [](const fs::path& at) {
             std::ofstream(at) << "[";
             fs::resize_file(at, DataFile::kSizeLimit + 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / RequestQueue::kFile;
        c.plant(file);
        std::string text;
        EXPECT_FALSE(DataFile::Read(file, text));
        EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << "left in place";
        size_t aside = 0;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            aside += entry.path().filename().string().starts_with(std::string(RequestQueue::kFile) + ".broken-");
        }
        EXPECT_EQ(aside, 1u);
        RequestQueue(dir.path(), 4).Enqueue({{"n", 1}});
        EXPECT_EQ(TempDir::Read(file), "[{\"n\":1}]\n");
    }
}

// A full disk or a kill can tear the last line; the next run's first event must not be glued to it.
TEST(DataFile, AnAppendAfterATornLineStartsOnALineOfItsOwn) {
    TempDir dir;
    const fs::path file = dir.Write("log.jsonl", "{\"event\":\"a\"}\n{\"event\":\"b");
    ASSERT_TRUE(DataFile::AppendLine(file, {{"event", "c"}}));
    const auto lines = DataFile::ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "a");
    EXPECT_EQ(lines[1]["event"], "c");
}

// A run killed between writing a temporary and renaming it leaves the temporary; the next run's
// reading of the file clears it away.
TEST(DataFile, ATemporaryLeftByAKilledRunIsRemovedOnReading) {
    TempDir dir;
    const fs::path file = dir.Write("notifications.json", "{}");
    dir.Write("notifications.json.tmp", "{\"half");
    std::string text;
    EXPECT_TRUE(DataFile::Read(file, text));
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST(DataFile, AFullLogIsBegunAgainBesideTheOldOne) {
    TempDir dir;
    const std::string full = std::string(DataFile::kSizeLimit - 4, 'x') + "\n";
    const fs::path file = dir.Write("log.jsonl", full);
    ASSERT_TRUE(DataFile::AppendLine(file, {{"event", "next"}}));
    EXPECT_EQ(fs::file_size(file), std::string("{\"event\":\"next\"}\n").size());
    EXPECT_EQ(fs::file_size(file.string() + ".old"), full.size());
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
