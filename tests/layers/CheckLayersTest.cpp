// scripts/check-layers on a tree of one planted file: it fails on an include that reaches above the
// file's layer, names the file and line, and lets every allowed include through.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>

namespace {

using testing::HasSubstr;

// One planted include and whether the check must let it through.
struct IncludeCase {
    const char* name;
    const char* file;  // under src/
    const char* line;  // the include planted in it
    bool allowed;
};

void PrintTo(const IncludeCase& c, std::ostream* out) {
    *out << c.file << ": " << c.line << (c.allowed ? " (allowed)" : " (forbidden)");
}

// The cases pin who may include whom: platform reaches none of the layers above it, game may use
// frame and platform, content may use game, and app may use content. Special rules apply too: code
// under game/shared may include game rules from a .cpp but not from a header, and the window
// backends may include each other, while engine code outside them may use only the headless one.
const IncludeCase kIncludes[] = {
    {"EngineIncludesGame", "platform/core/Thing.h", "#include \"game/units/Miner.h\"", false},
    {"EngineIncludesFrame", "platform/ui/Thing.cpp", "#include \"frame/OVManager.h\"", false},
    {"EngineIncludesContent", "platform/Thing.cpp", "#include \"content/MapLoader.h\"", false},
    {"EngineIncludesAppInAngles", "platform/physics/Thing.cpp", "#include <app/Autopilot.h>", false},
    {"IndentedIncludeIsSeen", "platform/tween/Thing.cpp", "  #  include \"game/world/GamePlay.h\"", false},
    {"WindowBackendIncludesGame", "platform/backend/gl/Thing.cpp", "#include \"game/enemies/Enemy.h\"", false},
    {"EngineReachesIntoWindowBackend", "platform/render/Thing.cpp", "#include \"platform/backend/sdl/SdlWindow.h\"",
     false},
    {"GameIncludesContent", "game/units/Thing.cpp", "#include \"content/Prefabs.h\"", false},
    {"GameIncludesApp", "game/player/Thing.h", "#include \"app/HeadlessRunner.h\"", false},
    {"SharedHelperHeaderIncludesARule", "game/shared/Thing.h", "#include \"game/world/GamePlay.h\"", false},
    {"FrameIncludesContent", "frame/ads/Thing.cpp", "#include \"content/GameScene.h\"", false},
    {"RelativeInclude", "game/world/Thing.cpp", "#include \"../../app/Autopilot.h\"", false},
    {"WindowBackendsIncludeEachOther", "platform/backend/gl/Thing.cpp", "#include \"platform/backend/sdl/SdlWindow.h\"",
     true},
    {"EngineUsesHeadlessBackend", "platform/Thing.cpp", "#include \"platform/backend/headless/SilentAudio.h\"", true},
    {"GameIncludesFrameAndEngine", "game/units/Thing.cpp", "#include \"frame/OVManager.h\"", true},
    {"ContentIncludesGame", "content/Thing.cpp", "#include \"game/units/Miner.h\"", true},
    {"AppIncludesContent", "app/Thing.cpp", "#include \"content/GameScene.h\"", true},
    {"SharedHelperCodeIncludesARule", "game/shared/Thing.cpp", "#include \"game/units/Miner.h\"", true},
    {"CommentedOutInclude", "platform/core/Thing.h", "// #include \"game/units/Miner.h\"", true},
    {"SystemHeaderNamedLikeALayer", "platform/core/Thing.h", "#include <gamepad/app.h>", true},
};

class CheckLayers : public testing::TestWithParam<IncludeCase> {
protected:
    // The random number keeps the trees of tests that run at the same time apart.
    CheckLayers() {
        std::random_device seed;
        root_ = std::filesystem::temp_directory_path() / ("holdout-layers-" + std::to_string(seed()));
    }
    // Runs after a failed assertion too, so no tree is left behind.
    ~CheckLayers() override { std::filesystem::remove_all(root_); }

    // Writes `text` to src/`file` of the tree and runs the check on it; its exit status.
    int Check(const std::string& file, const std::string& text) {
        const std::filesystem::path path = root_ / "src" / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "#pragma once\n\n" << text << "\n";
        // popen reads standard output only, so error output is sent the same way to be captured
        // too.
        const std::string command = std::string(HOLDOUT_CHECK_LAYERS) + " " + (root_ / "src").string() + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        // -1 matches neither expected status, so a command that could not be started fails allowed
        // and forbidden cases alike.
        if (!pipe) return -1;
        std::array<char, 512> buffer;
        while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) output += buffer.data();
        // pclose waits for the command to end and returns a wait status, not the exit code. It has
        // to be decoded, and a command ended by a signal has no exit code at all.
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Check appends to it, so a second call in the same test would add to the first one's text.
    std::string output;

private:
    std::filesystem::path root_;
};

TEST_P(CheckLayers, FailsOnlyOnAnIncludeAboveTheLayer) {
    const IncludeCase& c = GetParam();
    const int status = Check(c.file, c.line);
    if (c.allowed) {
        EXPECT_EQ(status, 0) << output;
    } else {
        // Exactly 1, not just non-zero: a script the shell cannot find exits with 127 and must not
        // pass for a refusal.
        EXPECT_EQ(status, 1) << output;
        EXPECT_THAT(output, HasSubstr(std::string(c.file) + ":3:")) << "the file and line are named";
    }
}

INSTANTIATE_TEST_SUITE_P(Includes, CheckLayers, testing::ValuesIn(kIncludes),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
