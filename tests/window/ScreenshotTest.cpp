// A whole run of the game in a window under Xvfb with the software rasteriser, judged by its
// screenshot: the scene and the HUD must both have been drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "PngReader.h"

namespace {

bool HaveXvfb() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

std::set<uint32_t> ColoursIn(const PngPicture& picture, int x0, int y0, int x1, int y1) {
    std::set<uint32_t> colours;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) colours.insert(picture.Pixel(x, y));
    }
    return colours;
}

TEST(Screenshot, TheGameDrawsItsSceneAndHud) {
    if (!HaveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("holdout-window-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    const std::filesystem::path shot = dir / "out.png";
    // Under AddressSanitizer the system's D-Bus and GL driver report a few allocations they keep
    // until exit (the driver is unloaded first, so they cannot be suppressed by name).
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 ") +
                                HOLDOUT_WITH_DISPLAY " -s \"-screen 0 1280x1024x24\" " + HOLDOUT_BINARY +
                                " --frames 30 --screenshot " + shot.string() + " --data-dir " +
                                (dir / "data").string() + " --map " HOLDOUT_ASSETS_DIR "/maps/default.json" + " >" +
                                (dir / "log.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << (dir / "log.txt");

    std::string error;
    const auto picture = PngPicture::Load(shot, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 540);
    EXPECT_EQ(picture->height, 960);

    // Not a blank or single-tone frame: shapes, shading and texts give many colours.
    EXPECT_GE(ColoursIn(*picture, 0, 0, picture->width, picture->height).size(), 50u);
    // The money and gem counters sit at the top left of the HUD: panel, icon and smoothed digits
    // give dozens of colours there, where the scene behind alone (ground and wall) gives three.
    const int w = picture->width, h = picture->height;
    EXPECT_GE(ColoursIn(*picture, w / 30, h / 50, w * 2 / 5, h * 3 / 20).size(), 12u);
    std::filesystem::remove_all(dir);
}

}  // namespace
