/*
 * Checks how a player is put into an A/B group and how that group is read back. ABDraw feeds fixed
 * numbers to the static share calculation, while ABCampaign starts a whole frame with a given
 * campaign and questions the running service. A group is written as the campaign's version and a
 * name, such as 3-A. Tests that need an earlier run's group plant it in the preferences before the
 * load, then compare the stored value with the service's answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/ABTestingManager.h"
#include "frame/support/FrameLaunch.h"
#include "platform/prefs/Prefs.h"

namespace {

using Orvane::Playkit::ABTestingManager;

struct DrawCase {
    const char* name;
    float r;
    const char* group;
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << "r = " << c.r; }

class ABDraw : public testing::TestWithParam<DrawCase> {};

// Three groups take a third of the draws each.
TEST_P(ABDraw, PicksTheGroupOfItsShare) {
    const std::vector<std::string> groups{"3-control", "3-A", "3-B"};
    EXPECT_EQ(ABTestingManager::SampleForDraw(groups, GetParam().r), GetParam().group);
}

// A draw of 0.33 lies below 1/3 and takes the first group, while 0.34 lies above it and takes the
// second. 1.0 is past the end of the last share, so it gives no group rather than the last one.
INSTANTIATE_TEST_SUITE_P(Shares, ABDraw,
                         testing::Values(DrawCase{"Zero", 0.0f, "3-control"},
                                         DrawCase{"FirstThird", 0.33f, "3-control"},
                                         DrawCase{"SecondThird", 0.34f, "3-A"}, DrawCase{"LastThird", 0.99f, "3-B"},
                                         DrawCase{"One", 1.0f, ""}),
                         [](const testing::TestParamInfo<DrawCase>& param) { return param.param.name; });

TEST(ABDraw, NoGroupsDrawNothing) { EXPECT_EQ(ABTestingManager::SampleForDraw({}, 0.0f), ""); }

// The A/B service with a campaign set before its start (which logs the group and so draws it).
class ABCampaign : public testing::Test {
protected:
    // The beforeStart lambda holds the parameters by reference, so it may run only while Launch is
    // still on the stack.
    void Launch(int version, const std::vector<std::string>& samples, const std::string& forced = "",
                const std::function<void()>& beforeLoad = {}) {
        launch_ = std::make_unique<FrameLaunch>(
            FrameLaunch::Setup{.beforeLoad = beforeLoad, .beforeStart = [&](Orvane::Playkit::OVManager& frame) {
                                   frame.ovConfig.ABVersion = version;
                                   frame.ovConfig.ABSamples = samples;
                                   frame.ovConfig.ABForcedSample = forced;
                               }});
    }
    ABTestingManager& ab() { return *launch_->frame().abTestingManager; }

private:
    std::unique_ptr<FrameLaunch> launch_;
};

TEST_F(ABCampaign, GroupsAreTheCampaignsControlAndItsSamplesTrimmed) {
    Launch(3, {" A ", "B"});
    EXPECT_EQ(ab().GetABSamples(), (std::vector<std::string>{"3-control", "3-A", "3-B"}));
    EXPECT_FLOAT_EQ(ab().GetABPercent(), 1.0f / 3.0f);
    const std::string sample = ab().GetPlayerSample();
    EXPECT_EQ(Prefs::GetString(ABTestingManager::PLAYER_SAMPLE, "?"), sample) << "drawn once and stored";
    // The draw may pick any of the three groups, so the test adds up the answers: exactly one must
    // be true, whichever group came. If B was drawn, the match has to come from " B", so the space
    // in the question must not count.
    const int matches = ab().IsPlayerSample("control") + ab().IsPlayerSample("A") + ab().IsPlayerSample(" B");
    EXPECT_EQ(matches, 1);
    // Cuts the leading "3-", so that the bare group name is searched for.
    EXPECT_TRUE(ab().IsPlayerSampleContaine(sample.substr(2)));
}

TEST_F(ABCampaign, WithoutSamplesTheStoredGroupIsEmptyAndMatchesNothing) {
    Launch(3, {});
    EXPECT_EQ(ab().GetPlayerSample(), "");
    // The key exists although no group was drawn, so its presence does not prove that the player
    // has one.
    EXPECT_TRUE(Prefs::HasKey(ABTestingManager::PLAYER_SAMPLE));
    EXPECT_FALSE(ab().IsPlayerSample("control"));
    EXPECT_FALSE(ab().IsPlayerSample(""));
}

TEST_F(ABCampaign, AGroupOfAnOlderCampaignStaysAndMatchesNothing) {
    Launch(3, {"A", "B"}, "", [] { Prefs::SetString(ABTestingManager::PLAYER_SAMPLE, "2-A"); });
    EXPECT_EQ(ab().GetPlayerSample(), "2-A");
    EXPECT_FALSE(ab().IsPlayerSample("A"));
    EXPECT_FALSE(ab().IsPlayerSampleContaine("A"));
    EXPECT_EQ(Prefs::GetString(ABTestingManager::PLAYER_SAMPLE, ""), "2-A") << "no new draw";
}

TEST_F(ABCampaign, AForcedGroupReplacesTheDrawForThisRunOnly) {
    Launch(3, {"A", "B"}, "B", [] { Prefs::SetString(ABTestingManager::PLAYER_SAMPLE, "3-A"); });
    EXPECT_EQ(ab().GetPlayerSample(), "3-B");
    EXPECT_TRUE(ab().IsPlayerSample("B"));
    EXPECT_EQ(Prefs::GetString(ABTestingManager::PLAYER_SAMPLE, ""), "3-A");
}

TEST_F(ABCampaign, AnAnswerHoldsForTheRun) {
    Launch(3, {"A"}, "", [] { Prefs::SetString(ABTestingManager::PLAYER_SAMPLE, "3-A"); });
    EXPECT_TRUE(ab().IsPlayerSample("A"));
    // This removes the stored key, yet the answer already given stays the same until the run ends.
    ab().SetSample(std::nullopt);
    EXPECT_FALSE(Prefs::HasKey(ABTestingManager::PLAYER_SAMPLE));
    EXPECT_TRUE(ab().IsPlayerSample("A"));
}

}  // namespace
