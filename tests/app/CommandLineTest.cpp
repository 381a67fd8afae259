// The program itself, run headless from the command line: exit statuses, and standard output
// carrying nothing but snapshot lines while the logs go to stderr.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "support/ProgramRun.h"

namespace {

using testing::HasSubstr;

const std::string kMap = std::string(HOLDOUT_ASSETS_DIR) + "/maps/default.json";

// Runs of the built program from the command line, as a player types them.
class CommandLine : public testing::Test, protected ProgramRun {
protected:
    using ProgramRun::Run;
};

TEST_F(CommandLine, ExitStatuses) {
    const std::string script = (dir.path() / "bad.json").string();
    std::ofstream(script) << R"({"events": [{"t": 1, "do": "wave"}]})";
    const struct {
        std::string arguments;
        int status;
        const char* stderrSays;
    } cases[] = {
        {"--headless --frames 3 --map " + kMap, 0, ""},
        {"--version", 0, ""},
        {"--help", 0, ""},
        {"--headless --frames -3", 2, "--frames"},
        {"--headless --frames 3 --seconds 2", 2, "excludes"},
        {"--headless --frames 3 --ad-fill 1.5 --map " + kMap, 2, "--ad-fill"},
        {"--headless --frames 3 --ad-fill 0 --map " + kMap, 0, ""},
        {"--headless --no-such-option", 2, "--no-such-option"},
        {"--headless --frames 3 --map /nowhere/map.json", 2, "/nowhere/map.json"},
        {"--headless --frames 3 --map " + kMap + " --script " + script, 2,
         "bad.json: event 0: unknown action \"wave\""},
        {"--headless --frames 3 --map " + kMap + " --out /nowhere/out.jsonl", 2, "/nowhere/out.jsonl"},
        // Each front end refuses what only the other understands; none of these opens a window.
        {"--headless --frames 3 --width 800", 2, "--width has no meaning with --headless"},
        {"--headless --frames 3 --fullscreen", 2, "--fullscreen has no meaning with --headless"},
        {"--headless --frames 3 --screenshot-at 1", 2, "--screenshot-at has no meaning with --headless"},
        {"--snapshot-every 1", 2, "--snapshot-every needs --out FILE in the window"},
        {"--objects Hero", 2, "--objects needs --out FILE in the window"},
        {"--screenshot shot.png", 2, "--screenshot needs --frames N"},
        {"--screenshot-at 5,2", 2, "ascending"},
        {"--screenshot-at 5,-2", 2, "--screenshot-at"},
        {"--script " + script, 2, "bad.json: event 0: unknown action \"wave\""},
        {"--seconds 1 --out /nowhere/out.jsonl", 2, "/nowhere/out.jsonl"},
        {"--headless --frames 3 --start-time -1 --map " + kMap, 2, "--start-time"},
        // The device's clock ends in 2262: a later start is brought back to it, with one warning.
        {"--headless --frames 3 --start-time 9300000000 --map " + kMap, 0,
         "--start-time 9300000000 is past the end of the device's clock"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.arguments), c.status) << c.arguments;
        const std::string log = Read("err") + Read("out");
        EXPECT_THAT(log, HasSubstr(c.stderrSays)) << c.arguments;
    }
}

// A store at the end of every range the frame counts in, on the last day the clock reaches: the
// run plays on (the sanitizer build stops at the first overflow).
TEST_F(CommandLine, AStoreAtTheEndOfEveryRangePlaysOn) {
    const std::string script = (dir.path() / "full.json").string();
    nlohmann::json prefs = {{"OV_PLAYER_FIRST_DAY", "32767-12-31"}, {"TIMESTAMP1", 2147483647}};
    for (const char* counter : {"OV_PLAYER_LAUNCH_COUNT", "OV_PLAYER_GAME_COUNT", "LEVEL_PLAYED1", "LEVEL_WON1",
                                "INTERSTITIALS_NB1", "REWARDEDS_NB1"})
        prefs[counter] = 2147483647;
    std::ofstream(script) << nlohmann::json{{"prefs", prefs}, {"events", nlohmann::json::array()}}.dump();
    EXPECT_EQ(Run("--headless --seconds 5 --start-time 9300000000 --autoplay --map " + kMap + " --script " + script), 0)
        << Read("err");
}

TEST_F(CommandLine, StandardOutputHoldsOnlySnapshots) {
    ASSERT_EQ(Run("--headless --seconds 1 --snapshot-every 0.5 --autoplay --map " + kMap), 0);
    std::istringstream out(Read("out"));
    int lines = 0;
    for (std::string line; std::getline(out, line); ++lines) {
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    }
    EXPECT_EQ(lines, 3) << "at 0.5 s, at 1 s (the end) and the autopilot's report";
    EXPECT_THAT(Read("err"), HasSubstr("temporary store"));
    EXPECT_THAT(Read("err"), HasSubstr("world reached"));
}

// The snapshot lines go wherever the player points them: a device, standard output, a pipe.
TEST_F(CommandLine, OutWritesToDevicesAndPipes) {
    const std::string run = "--headless --seconds 1 --map " + kMap + " --out ";
    EXPECT_EQ(Run(run + "/dev/null"), 0) << Read("err");
    EXPECT_EQ(Run(run + "/dev/stdout"), 0) << Read("err");
    EXPECT_THAT(Read("out"), HasSubstr("\"timeScale\""));

    const std::filesystem::path pipe = dir.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::string piped;
    std::thread reader([&] {
        std::ifstream in(pipe);
        piped.assign(std::istreambuf_iterator<char>(in), {});
    });
    const int status = Run(run + pipe.string());
    // A refused run never opens the pipe: open it once here so that the reader ends either way.
    const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) close(writer);
    reader.join();
    EXPECT_EQ(status, 0) << Read("err");
    EXPECT_THAT(piped, HasSubstr("\"timeScale\""));
}

// A game copied away from its assets says where it looked, rather than failing on a missing map.
TEST_F(CommandLine, AGameWithoutItsAssetsSaysWhereItLooked) {
    const std::filesystem::path alone = dir.path() / "bin" / "holdout";
    std::filesystem::create_directories(alone.parent_path());
    std::filesystem::copy_file(HOLDOUT_BINARY, alone);
    const std::string command = alone.string() + " --headless --frames 1 2>" + (dir.path() / "err").string();
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    EXPECT_THAT(Read("err"), HasSubstr("cannot find the game's assets"));
    const std::filesystem::path real = std::filesystem::canonical(dir.path());  // as the system names it
    EXPECT_THAT(Read("err"), HasSubstr((real / "bin" / "assets").string()));
    EXPECT_THAT(Read("err"), HasSubstr((real / "share" / "holdout" / "assets").string()));
}

}  // namespace
