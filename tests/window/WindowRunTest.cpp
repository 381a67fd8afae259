// The game in a window under Xvfb, driven as a player, a script or the autopilot would drive it,
// and the installed game: what the window does is checked on its snapshots and pictures.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <fstream>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "PngReader.h"
#include "app/TempDataDir.h"

namespace {

const std::string kBinary = HOLDOUT_BINARY;
// Under AddressSanitizer the system's D-Bus and GL driver keep a few allocations until exit.
const std::string kEnvironment = "ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 ";
// A display of its own for every run: parallel tests never share one.
const std::string kXvfb = std::string(HOLDOUT_WITH_DISPLAY) + " ";

bool Have(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The last line of a snapshot file that is a snapshot (not the autopilot's report).
nlohmann::json LastSnapshot(const std::filesystem::path& path) {
    std::istringstream lines(Read(path));
    nlohmann::json last;
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.contains("hero")) last = std::move(parsed);
    }
    return last;
}

class WindowRun : public testing::Test {
protected:
    void SetUp() override {
        if (!Have("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    }
    /// Runs `command` in a shell, its output into log.txt; the exit status.
    int Shell(const std::string& command) {
        const int status = std::system((command + " >>" + (dir.path() / "log.txt").string() + " 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    /// The game in a window under Xvfb with `arguments`.
    int Window(const std::string& arguments) { return Shell(kEnvironment + kXvfb + kBinary + " " + arguments); }
    std::string Path(const char* name) const { return (dir.path() / name).string(); }
    std::string Log() const { return "see " + Path("log.txt") + ":\n" + Read(dir.path() / "log.txt"); }

    TempDataDir dir;
};

TEST_F(WindowRun, AScriptPlaysTheSameGameAsHeadless) {
    // Walking, a drag beyond the rim, a tap, a press and release in one frame, a snapshot.
    std::ofstream(Path("script.json")) << R"({"prefs": {"Money": 200}, "events": [
        {"t": 3.5, "do": "press", "x": 540, "y": 600}, {"t": 3.7, "do": "drag", "x": 640, "y": 700},
        {"t": 5.0, "do": "drag", "x": 240, "y": 900}, {"t": 6.5, "do": "release"},
        {"t": 7.0, "do": "tap", "x": 300, "y": 300}, {"t": 7.5, "do": "press", "x": 540, "y": 600},
        {"t": 7.5, "do": "release"}, {"t": 8.0, "do": "snapshot"}]})";
    const std::string run = " --script " + Path("script.json") + " --seconds 9 --seed 5 --objects Joystick";
    ASSERT_EQ(
        Shell(kBinary + " --headless" + run + " --data-dir " + Path("headless") + " --out " + Path("headless.jsonl")),
        0)
        << Log();
    ASSERT_EQ(Window(run + " --data-dir " + Path("window") + " --out " + Path("window.jsonl")), 0) << Log();

    const std::string headless = Read(dir.path() / "headless.jsonl");
    EXPECT_EQ(Read(dir.path() / "window.jsonl"), headless);
    // The script did move the hero, so the sameness says something.
    EXPECT_NE(LastSnapshot(dir.path() / "headless.jsonl")["hero"]["pos"], nlohmann::json::array({0.0, 0.0, 0.0}));
}

// Past the tutorial the waves come at once: a minute of the autopilot shows a fight.
TEST_F(WindowRun, TheAutopilotFightsOnScreen) {
    std::ofstream(Path("waves.json")) << R"({"prefs": {"Tutorial": 4}, "events": []})";
    ASSERT_EQ(Window("--width 270 --height 480 --autoplay --seed 1 --script " + Path("waves.json") +
                     " --screenshot-at 30,60 --screenshot " + Path("fight.png") + " --data-dir " + Path("data") +
                     " --snapshot-every 30 --out " + Path("run.jsonl")),
              0)
        << Log();
    std::string error;
    const auto at30 = PngPicture::Load(dir.path() / "fight-30.png", error);
    ASSERT_TRUE(at30) << error;
    const auto at60 = PngPicture::Load(dir.path() / "fight-60.png", error);
    ASSERT_TRUE(at60) << error;
    ASSERT_EQ(at30->rgb.size(), at60->rgb.size());
    size_t changed = 0;
    for (int y = 0; y < at30->height; ++y) {
        for (int x = 0; x < at30->width; ++x) changed += at30->Pixel(x, y) != at60->Pixel(x, y) ? 1 : 0;
    }
    EXPECT_GT(changed, at30->rgb.size() / 3 / 10) << "the two pictures should show different moments of play";

    // What the pictures were taken of: zombies and units in play at both moments, and kills.
    std::istringstream lines(Read(dir.path() / "run.jsonl"));
    std::vector<nlohmann::json> snapshots;
    nlohmann::json books;
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json parsed = nlohmann::json::parse(line);
        if (parsed.contains("report")) books = parsed["report"];
        if (parsed.contains("counts")) snapshots.push_back(parsed);
    }
    ASSERT_GE(snapshots.size(), 2u) << Log();
    for (size_t i = 0; i < 2; ++i) {
        const nlohmann::json& counts = snapshots[i]["counts"];
        EXPECT_NEAR(snapshots[i]["t"].get<double>(), 30.0 * static_cast<double>(i + 1), 0.05);
        EXPECT_GT(counts["zombies"].get<int>(), 0) << counts;
        EXPECT_GT(counts["miners"].get<int>() + counts["builders"].get<int>() + counts["soldiers"].get<int>(), 0)
            << counts;
    }
    EXPECT_GT(books["kills"].get<int>(), 0) << books;
}

struct KeysCase {
    const char* name;
    const char* keys;  // as xdotool names them
    glm::vec2 walk;    // the sign of the walk along x and z (0: no check)
};

void PrintTo(const KeysCase& c, std::ostream* out) { *out << c.name << " (" << c.keys << ")"; }

class RealKeys : public WindowRun, public testing::WithParamInterface<KeysCase> {};

// Real key events from the X server: the window opens with its own frame pacing, the keys go
// down after the loading cover and up 2 s later, and SIGTERM ends the game the way quitting does
// (snapshots written, status 128 + 15).
TEST_P(RealKeys, WalkTheHeroInTheWindow) {
    if (!Have("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    std::ofstream(Path("drive.sh")) << "#!/bin/sh\n"
                                    << kBinary << " --data-dir " << Path("data") << " --out " << Path("run.jsonl")
                                    << " &\npid=$!\n"
                                    << "id=$(xdotool search --sync --name Holdout | head -1)\n"
                                    << "xdotool windowfocus --sync \"$id\"\nsleep 4\n"
                                    << "xdotool keydown " << GetParam().keys << "\nsleep 2\n"
                                    << "xdotool keyup " << GetParam().keys << "\nsleep 0.5\n"
                                    << "kill -TERM $pid\nwait $pid\ntest $? -eq 143\n";
    ASSERT_EQ(Shell(kEnvironment + kXvfb + "sh " + Path("drive.sh")), 0) << Log();
    const nlohmann::json hero = LastSnapshot(dir.path() / "run.jsonl")["hero"];
    ASSERT_TRUE(hero.is_object()) << Log();
    // Where the hero stands when play begins: the same store headless, one frame.
    ASSERT_EQ(Shell(kBinary + " --headless --frames 1 --out " + Path("start.jsonl")), 0) << Log();
    const nlohmann::json start = LastSnapshot(dir.path() / "start.jsonl")["hero"];
    const glm::vec2 walked(hero["pos"][0].get<float>() - start["pos"][0].get<float>(),
                           hero["pos"][2].get<float>() - start["pos"][2].get<float>());
    for (int axis = 0; axis < 2; ++axis) {
        const float wanted = GetParam().walk[axis];
        if (wanted != 0.0f) {
            EXPECT_GT(walked[axis] * wanted, 1.0f) << "axis " << axis << "; " << Log();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, RealKeys,
                         testing::Values(KeysCase{"W", "w", {0, 1}}, KeysCase{"UpArrow", "Up", {0, 1}},
                                         KeysCase{"WAndD", "w d", {1, 1}}),
                         [](const testing::TestParamInfo<KeysCase>& test) { return std::string(test.param.name); });

// Installed into a fresh prefix, the game finds its assets from anywhere, with no --map.
TEST_F(WindowRun, TheInstalledGameStartsFromTheRoot) {
    const std::string prefix = Path("prefix");
    ASSERT_EQ(Shell(std::string(CMAKE_COMMAND) + " --install " HOLDOUT_BUILD_DIR " --prefix " + prefix), 0) << Log();
    for (const char* file : {"bin/holdout", "share/holdout/assets/maps/default.json",
                             "share/applications/holdout.desktop", "share/icons/hicolor/256x256/apps/holdout.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefix" / file)) << file;
    }
    std::string error;
    const auto icon = PngPicture::Load(dir.path() / "prefix/share/icons/hicolor/256x256/apps/holdout.png", error);
    ASSERT_TRUE(icon) << error;
    EXPECT_EQ(icon->width, 256);

    const std::string game = prefix + "/bin/holdout";
    EXPECT_EQ(Shell("cd / && " + game + " --headless --frames 5"), 0) << Log();
    EXPECT_EQ(Shell("cd / && " + kEnvironment + kXvfb + game + " --frames 10 --screenshot " + Path("shot.png") +
                    " --data-dir " + Path("data")),
              0)
        << Log();
    EXPECT_TRUE(PngPicture::Load(dir.path() / "shot.png", error)) << error;
    // --map still reads from the current directory.
    EXPECT_EQ(
        Shell("cd " + prefix + "/share/holdout && " + game + " --headless --frames 5 --map assets/maps/default.json"),
        0)
        << Log();
}

}  // namespace
