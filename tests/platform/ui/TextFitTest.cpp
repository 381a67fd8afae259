// A label's text laid into its box: kept at its size when it fits, shrunk down to the legible
// limit, then wrapped at spaces; a text that fits in no way says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ui/TextFit.h"

namespace {

// A font of fixed pitch: each character 10 units wide, each line 20 high.
glm::vec2 FixedPitch(const std::string& text) {
    size_t longest = 0, lines = 1, line = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            line = 0;
            continue;
        }
        longest = std::max(longest, ++line);
    }
    return {10.0f * static_cast<float>(longest), 20.0f * static_cast<float>(lines)};
}

struct FitCase {
    const char* name;
    const char* text;
    glm::vec2 box;
    const char* shown;
    float scale;
    bool fits;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class TextFitCases : public testing::TestWithParam<FitCase> {};

TEST_P(TextFitCases, LayTheTextAsTheWindowDrawsIt) {
    const FitCase& c = GetParam();
    const TextFit fit = TextFit::Lay(c.text, c.box, FixedPitch);
    EXPECT_EQ(fit.shown, c.shown);
    EXPECT_NEAR(fit.scale, c.scale, 1e-4f);
    EXPECT_EQ(fit.fits, c.fits);
    EXPECT_LE(fit.size.x, c.box.x + 1e-3f);
    EXPECT_LE(fit.size.y, c.box.y + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextFitCases,
    testing::Values(FitCase{"FitsAsItIs", "FREE", {100.0f, 30.0f}, "FREE", 1.0f, true},
                    FitCase{"ShrinksALittle", "UPGRADES", {64.0f, 30.0f}, "UPGRADES", 0.8f, true},
                    FitCase{
                        "WrapsPastTheLegibleLimit", "HIRE A SOLDIER", {80.0f, 60.0f}, "HIRE A\nSOLDIER", 1.0f, true},
                    FitCase{"KeepsItsOwnLineBreaks", "A\nBB", {100.0f, 40.0f}, "A\nBB", 1.0f, true},
                    FitCase{"OneLongWordCannotWrap", "VERBESSERUNGEN", {70.0f, 30.0f}, "VERBESSERUNGEN", 0.5f, false}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

}  // namespace
