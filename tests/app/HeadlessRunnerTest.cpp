// Whole headless runs of the default map: exit statuses and their messages, the snapshot stream,
// scripted input reaching the hero, the autopilot at a pad, and byte-identical repeated runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/HeadlessRunner.h"
#include "app/TempDataDir.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/support/SmallDisk.h"

namespace {

using testing::HasSubstr;

// Runs the headless game inside the test process and checks its exit status, its log and the JSON
// lines it writes. Most tests fill the fixture's options, write a script into a temporary folder
// and call the fixture's Run, which builds a new runner, keeps the raw stream and hands back the
// parsed lines. Where a message matters, a LogCapture is alive around the call. Options and folder
// last for the whole test, so a second run sees what the first one left unless the test changes
// it.
const std::string kDefaultMap = std::string(HOLDOUT_ASSETS_DIR) + "/maps/default.json";

// Collects what the run logs, for the messages that must name a bad file.
class LogCapture {
public:
    LogCapture() : previous_(spdlog::default_logger()) {
        // The sink keeps a reference to text_, not a copy, so what is logged can be read through
        // text() while the capture is still active.
        auto logger =
            std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(text_));
        logger->set_level(spdlog::level::info);
        spdlog::set_default_logger(logger);
    }
    // Runs before the members are destroyed, so the default logger no longer writes to text_ when
    // that stream goes away.
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    std::string text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::shared_ptr<spdlog::logger> previous_;
};

class HeadlessRun : public testing::Test {
protected:
    HeadlessRun() { options.mapFile = kDefaultMap; }

    std::string WriteFile(const std::string& name, const std::string& text) {
        const auto path = dir.path() / name;
        std::ofstream(path) << text;
        return path.string();
    }
    // Reuses one file name, so a later call replaces the earlier script; tests that run twice use
    // this to drop the prefs the first script set.
    void UseScript(const std::string& json) { options.scriptFile = WriteFile("script.json", json); }

    // Runs with the options so far; the snapshot lines parsed.
    std::vector<nlohmann::json> Run(int expectedStatus = kExitOk) {
        std::ostringstream out;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // cannot stand in a function that returns one.
        EXPECT_EQ(HeadlessRunner(options).Run(out), expectedStatus);
        // Kept as raw text for byte comparison and failure messages. The next Run replaces it, so
        // a test that compares two runs must copy it first.
        stream = out.str();
        std::vector<nlohmann::json> lines;
        std::istringstream in(stream);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    TempDataDir dir;
    AppOptions options;
    std::string stream;
};

TEST_F(HeadlessRun, BadInputsEndWithStatusTwoNamingTheFile) {
    const struct {
        const char* what;
        std::string map;
        std::string script;
        const char* message;
    } cases[] = {
        {"missing map", "nowhere/none.json", "", "none.json"},
        {"map that is no JSON", WriteFile("broken-map.json", "{"), "", "broken-map.json"},
        {"map without worlds", WriteFile("empty-map.json", "{}"), "", "empty-map.json"},
        {"missing script", kDefaultMap, (dir.path() / "absent.json").string(), "absent.json"},
        {"malformed script", kDefaultMap, WriteFile("s1.json", R"({"events": [{"do": "release"}]})"),
         "s1.json: event 0 (release)"},
        {"teleport to nothing", kDefaultMap,
         WriteFile("s2.json", R"({"events": [{"do": "teleport", "to": "NoSuchThing"}]})"),
         R"(s2.json: event 0 (teleport): no object named "NoSuchThing")"},
    };
    for (const auto& c : cases) {
        options.mapFile = c.map;
        options.scriptFile = c.script;
        options.frames = 1;
        LogCapture log;
        std::ostringstream out;
        EXPECT_EQ(HeadlessRunner(options).Run(out), kExitBadInput) << c.what;
        EXPECT_THAT(log.text(), HasSubstr(c.message)) << c.what;
        EXPECT_EQ(out.str(), "") << c.what << ": nothing runs";
    }
}

TEST_F(HeadlessRun, UnwritableOutIsABadInput) {
    options.outFile = (dir.path() / "no-such-folder" / "out.jsonl").string();
    options.frames = 1;
    // Puts the same default logger back after the call, so that a change RunHeadless might make to
    // it does not carry over into later tests of this process.
    const auto previous = spdlog::default_logger();
    EXPECT_EQ(RunHeadless(options), kExitBadInput);
    spdlog::set_default_logger(previous);
}

// Game code at fault: its first three updates throw.
class ThrowsThreeTimes : public Behaviour {
public:
    void Update() override {
        // Counts before it throws, so calls 1, 2 and 3 throw and call 4 is the first to return
        // normally.
        if (++updates <= 3) throw std::runtime_error("a broken rule");
    }
    int updates = 0;
};

TEST_F(HeadlessRun, GameCodeThatThrowsEndsWithStatusOneAndTheCount) {
    options.frames = 10;
    HeadlessRunner runner(options);
    runner.onLoaded = [](Scene& scene) { scene.CreateObject("Faulty")->AddComponent<ThrowsThreeTimes>(); };
    LogCapture log;
    std::ostringstream out;
    EXPECT_EQ(runner.Run(out), kExitInternalError);
    EXPECT_THAT(log.text(), HasSubstr("the game threw 3 time(s) during the run"));
    EXPECT_THAT(out.str(), HasSubstr("\"frame\":10")) << "the run still went to its end and wrote its snapshot";
}

// The disk fills up as the run begins, with a value the store has no room for: the run goes on to
// its end, then says what could not be saved and ends with status 1; the store keeps what it
// committed before.
TEST_F(HeadlessRun, ARunWhoseProgressCannotBeSavedEndsWithStatusOneAndWhatWasLost) {
    options.frames = 30;
    options.dataDir = (dir.path() / "data").string();
    UseScript(R"({"prefs": {"Money": 7}})");
    SmallDisk disk(1 << 20);
    HeadlessRunner runner(options);
    runner.onLoaded = [&](Scene&) {
        // Commits the script's Money of 7 while there is still room; without this step the later
        // run would find no 7.
        Prefs::Save();
        disk.SetRoom(0);
        // 64 KiB of text cannot fit in a room of 0, and Money 8 is set after it, so neither may
        // reach the store: the later run must read 7, not 8.
        Prefs::SetString("Filler", std::string(64 * 1024, 'x'));
        Prefs::SetInt("Money", 8);
    };
    {
        LogCapture log;
        std::ostringstream out;
        EXPECT_EQ(runner.Run(out), kExitInternalError);
        EXPECT_THAT(log.text(), HasSubstr("could not all be saved"));
        EXPECT_THAT(log.text(), HasSubstr("Filler"));
        EXPECT_THAT(out.str(), HasSubstr("\"frame\":30")) << "the run still went to its end";
    }
    // Gives the room back, so the next run can use the same folder. Its script sets no Money, so a
    // 7 in its snapshot can come only from the store.
    disk.SetRoom(1 << 20);
    UseScript(R"({})");
    options.frames = 1;
    const auto lines = Run();
    EXPECT_EQ(lines.back()["prefs"]["Money"], 7) << "what was committed before the disk filled";
}

TEST_F(HeadlessRun, FreshTemporaryStoreIsAnnouncedAndRemoved) {
    options.frames = 2;
    LogCapture log;
    Run();
    std::smatch match;
    // The match refers to positions inside this string rather than holding copies, so the log text
    // needs a variable that outlives the search.
    const std::string text = log.text();
    ASSERT_TRUE(std::regex_search(text, match, std::regex("temporary store at (\\S+) \\(removed at the end\\)")))
        << text;
    EXPECT_FALSE(std::filesystem::exists(match[1].str()));
}

TEST_F(HeadlessRun, GivenDataDirKeepsTheStore) {
    options.frames = 2;
    options.dataDir = (dir.path() / "data").string();
    UseScript(R"({"prefs": {"Money": 7}})");
    Run();
    UseScript(R"({})");
    const auto lines = Run();
    EXPECT_EQ(lines.back()["prefs"]["Money"], 7) << "the second run reads the first run's store";
}

TEST_F(HeadlessRun, SnapshotHasEveryField) {
    options.frames = 5;
    options.objectsPrefix = "Wall";
    UseScript(R"({"prefs": {"Money": 25, "Ratio": 0.5, "Name": "Ann"}})");
    const auto lines = Run();
    ASSERT_EQ(lines.size(), 1u) << "one snapshot at the end";
    const nlohmann::json& s = lines[0];
    for (const char* key :
         {"t", "real", "frame", "timeScale", "prefs", "hero", "counts", "tutorial", "panelActive", "objects"}) {
        EXPECT_TRUE(s.contains(key)) << key;
    }
    EXPECT_EQ(s["frame"], 5);
    // 5 / 60 is 0.08333..., written as 0.0833. The exact comparison holds because the parsed text
    // and the literal give the same double.
    EXPECT_EQ(s["real"], 0.0833) << "5 frames of 1/60 s, to 4 decimals";
    EXPECT_EQ(s["timeScale"], 0.0) << "the loading cover freezes the game";
    EXPECT_EQ(s["prefs"]["Money"], 25);
    // Checked apart from the value, because the JSON library treats 25 and 25.0 as equal.
    EXPECT_TRUE(s["prefs"]["Money"].is_number_integer());
    EXPECT_EQ(s["prefs"]["Ratio"], 0.5);
    EXPECT_EQ(s["prefs"]["Name"], "Ann");
    const nlohmann::json& hero = s["hero"];
    ASSERT_TRUE(hero["pos"].is_array());
    EXPECT_EQ(hero["pos"].size(), 3u);
    for (const char* key : {"health", "fullHealth", "dead", "target"}) EXPECT_TRUE(hero.contains(key)) << key;
    EXPECT_GT(hero["fullHealth"].get<int>(), 0);
    for (const char* key :
         {"zombies", "pool", "miners", "builders", "soldiers", "followers", "buildings", "groundMoney"}) {
        EXPECT_TRUE(s["counts"][key].is_number_integer()) << key;
    }
    EXPECT_GT(s["counts"]["pool"].get<int>(), 0);
    ASSERT_FALSE(s["objects"].empty());
    for (const nlohmann::json& object : s["objects"]) {
        const auto name = object["name"].get<std::string>();
        const auto path = object["path"].get<std::string>();
        EXPECT_EQ(name.rfind("Wall", 0), 0u) << name;
        EXPECT_EQ(path.substr(path.size() - name.size()), name);
        EXPECT_EQ(object["pos"].size(), 3u);
        EXPECT_TRUE(object["active"].is_boolean());
    }

    options.objectsPrefix.clear();
    EXPECT_TRUE(Run().back()["objects"].empty()) << "no objects without a prefix";
}

TEST_F(HeadlessRun, SnapshotsAtEventsEveryIntervalAndTheEnd) {
    options.seconds = 2.0;
    options.snapshotEvery = 0.5;
    // The event's t counts real time from the start of the run, loading included, while seconds
    // and snapshotEvery count game time, which stands still under the cover.
    UseScript(R"({"events": [{"t": 1, "do": "snapshot"}]})");
    const auto lines = Run();
    std::vector<double> times;
    for (const auto& line : lines) times.push_back(line["t"].get<double>());
    // The event falls in the loading phase (game time 0); then every half second of game time.
    const std::vector<double> expected{0.0, 0.5, 1.0, 1.5, 2.0};
    EXPECT_EQ(times, expected) << stream;
    // 60 frames of 1/60 s bring the run to t 1, and the event's snapshot carries the number of the
    // next frame.
    EXPECT_EQ(lines[0]["frame"], 61);
    EXPECT_EQ(lines.back()["frame"], 180 + 121) << "the loading cover takes 3 s of real time";
}

TEST_F(HeadlessRun, QuitEventEndsTheRun) {
    options.seconds = 100.0;
    UseScript(R"({"events": [{"t": 1, "do": "quit"}]})");
    const auto lines = Run();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["frame"], 60);
}

TEST_F(HeadlessRun, PressAndDragWalkTheHero) {
    // 3 s of cover and 2 s of play make about 5 s of real time, so the last event at 4.9 still
    // falls inside the run.
    options.seconds = 2.0;
    // Past the 3 s loading cover: press, drag up the screen (forward, +z), hold, lift, wait.
    UseScript(R"({"events": [
        {"t": 3.2, "do": "snapshot"},
        {"t": 3.3, "do": "press", "x": 540, "y": 600},
        {"t": 3.4, "do": "drag", "x": 540, "y": 800},
        {"t": 4.4, "do": "release"},
        {"t": 4.5, "do": "snapshot"},
        {"t": 4.9, "do": "snapshot"}]})");
    const auto lines = Run();
    ASSERT_GE(lines.size(), 3u);
    // Snapshot 0 is taken before the press, 1 just after the lift and 2 another 0.4 s later; axis
    // 0 is x and axis 2 is z.
    const auto at = [&](size_t i, size_t axis) { return lines[i]["hero"]["pos"][axis].get<double>(); };
    EXPECT_GT(at(1, 2) - at(0, 2), 1.0) << "a second of walking forward";
    EXPECT_NEAR(at(1, 0), at(0, 0), 0.1) << "straight ahead";
    EXPECT_EQ(at(2, 2), at(1, 2)) << "the finger lifted: he stands";
}

TEST_F(HeadlessRun, TeleportMovesTheHero) {
    // One second of play ends the run at about 4 s of real time, after both events. The first line
    // is the snapshot asked for at 3.6.
    options.seconds = 1.0;
    UseScript(R"({"events": [{"t": 3.5, "do": "teleport", "x": 3, "z": -2}, {"t": 3.6, "do": "snapshot"}]})");
    const auto lines = Run();
    EXPECT_NEAR(lines[0]["hero"]["pos"][0].get<double>(), 3.0, 1e-3);
    EXPECT_NEAR(lines[0]["hero"]["pos"][2].get<double>(), -2.0, 1e-3);
}

TEST_F(HeadlessRun, AutopilotPaysAPadItCanAfford) {
    options.seconds = 90.0;
    options.autoplay = true;
    UseScript(R"({"prefs": {"Money": 40}})");
    const auto lines = Run();
    ASSERT_TRUE(lines.back().contains("report"));
    const nlohmann::json& report = lines.back()["report"];
    // With autoplay the report is the very last line, so the final snapshot is the one before it.
    const nlohmann::json& last = lines[lines.size() - 2];
    EXPECT_GT(report["moneySpent"].get<int>(), 0) << stream;
    // The books must balance: after spending 30 and earning 5, for instance, the store would hold
    // 40 - 30 + 5 = 15.
    EXPECT_EQ(last["prefs"]["Money"].get<int>(),
              40 - report["moneySpent"].get<int>() + report["moneyEarned"].get<int>());
}

TEST_F(HeadlessRun, AutopilotWalksIntoTheNextWorldItPaysFor) {
    options.seconds = 60.0;
    options.autoplay = true;
    UseScript(R"({"prefs": {"Gem": 100, "Tutorial": 10}})");
    const auto lines = Run();
    const nlohmann::json& report = lines.back()["report"];
    ASSERT_GE(report["worlds"].size(), 2u) << stream;
    EXPECT_EQ(report["worlds"][1]["world"], 1);
    EXPECT_GT(report["gemsSpent"].get<int>(), 0);
    // The second world's base lies 44 units on in z; the hero went over to it.
    EXPECT_GT(lines[lines.size() - 2]["hero"]["pos"][2].get<double>(), 30.0);
}

TEST_F(HeadlessRun, StoredDatesFollowTheRunsOwnCalendar) {
    options.startTime = 1804161600;  // 2027-03-04 12:00:00 UTC
    options.seconds = 2.0;
    const auto lines = Run();
    const auto& prefs = lines.back()["prefs"];
    EXPECT_EQ(prefs["OV_PLAYER_FIRST_DAY"], "2027-03-04");
    EXPECT_EQ(prefs["TIMESTAMP1"], 1804161600);
    EXPECT_NE(WallClock::Now(), WallClock::TimePoint(std::chrono::seconds(1804161600)))
        << "the system's calendar is back after the run";
}

TEST_F(HeadlessRun, SameSeedSameBytes) {
    options.seconds = 180.0;
    options.seed = 42;
    options.autoplay = true;
    options.snapshotEvery = 10.0;
    options.objectsPrefix = "Zombie";
    UseScript(R"({"prefs": {"Tutorial": 10}})");
    // No data folder is set, so each run begins with a fresh store and takes nothing over from the
    // one before.
    Run();
    const std::string first = stream;
    Run();
    EXPECT_EQ(stream, first);
    const auto lines = Run();
    EXPECT_NE(lines[0]["hero"]["pos"], lines[5]["hero"]["pos"]) << "the autopilot walks";
}

}  // namespace
