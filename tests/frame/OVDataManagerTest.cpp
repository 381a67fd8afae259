// The frame's typed keys and app data: stored names, defaults of a fresh install, switches and
// the milestone events of the ad and level counters.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/DataManager.h"
#include "frame/OVDataManager.h"
#include "frame/support/FrameLaunch.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/support/LogCapture.h"

namespace {

using Orvane::DataManager;
using Orvane::Playkit::OVDataManager;

// Every test gets its own launched frame. The OVDataManager under test is the one the frame
// already holds, while the DataManager is added by the fixture. Both write to the same Prefs
// store, which is why tests can set something through a manager and read it back raw, or the other
// way round.
class AppData : public testing::Test {
protected:
    OVDataManager& data() { return *launch.frame().dataManager; }
    // The component is added on the first call and the same one is returned afterwards, so a test
    // that never calls this runs without a DataManager. Calling it twice in one test cannot create
    // a second component.
    DataManager& level() {
        if (!level_) level_ = launch.frame().gameObject().AddComponent<DataManager>();
        return *level_;
    }

    FrameLaunch launch;

private:
    DataManager* level_ = nullptr;
};

TEST_F(AppData, AFreshInstallReadsTheDefaults) {
    EXPECT_EQ(level().GetLevel(), 1);
    EXPECT_EQ(level().GetPseudo(), "Player");
    EXPECT_EQ(level().GetNumCharacter(), -1);
    EXPECT_TRUE(data().GetVibration());
    EXPECT_TRUE(data().GetSoundEffect());
    EXPECT_TRUE(data().GetSoundMusic());
    data().DeleteKey(OVDataManager::LANGUAGE);  // the language service stores the system's at once
    // GetLanguage answers "EN" for a missing key too, so only HasLanguage can tell a player
    // without a stored choice from one who chose English.
    EXPECT_FALSE(data().HasLanguage());
    EXPECT_EQ(data().GetLanguage(), "EN");
    EXPECT_TRUE(data().GetGdprAds());
    EXPECT_TRUE(data().GetGdprAnalytics());
    // The four counters are checked as one sum, which is 0 when none of them has counted anything
    // yet.
    EXPECT_EQ(data().GetInterstitialsNb() + data().GetRewardedsNb() + data().GetLevelPlayed() + data().GetLevelWon(),
              0);
    EXPECT_TRUE(data().GetMoravelRevenue().empty());
    EXPECT_EQ(data().GetAdvertisingId(), "");
    // The first-run time is stored during the launch, so the difference is just the moments since
    // then. An allowance of 2 seconds keeps the test from failing when a whole second ticks over
    // in between.
    EXPECT_LE(data().GetDiffTimestamp(), 2);
    EXPECT_EQ(Orvane::OVBehaviour::DATAMANAGER.get(), &level()) << "the template's data registers itself";
}

// Values go in through the managers and are read back raw, which pins the stored format: the name
// followed by the version 1. Changing a name or the version would make existing installs lose
// their data, and this test is what notices it.
TEST_F(AppData, EveryNameIsStoredWithItsVersion) {
    level().SetNumCharacter(2);
    level().UnlockNumCharacter(3);
    level().NextLevel();
    data().SetVibration(false);
    data().SetLanguage("FR");
    EXPECT_EQ(Prefs::GetInt("NUMCHARACTER1", 0), 2);
    // For a numbered entry the number sits between the name and the version: NUMCHARACTER, then 3,
    // then 1. It is not character 31.
    EXPECT_EQ(Prefs::GetInt("NUMCHARACTER31", 0), 1);
    EXPECT_EQ(Prefs::GetInt("LEVEL1", 0), 2);
    EXPECT_EQ(Prefs::GetInt("VIBRATION1", -1), 0);
    EXPECT_EQ(Prefs::GetString("LANGUAGE1", ""), "FR");
    EXPECT_TRUE(Prefs::HasKey("TIMESTAMP1"));
}

// PrevLevel at level 1 stays at 1 and also stores it: the raw read falls back to 0, so getting 1
// proves that the key was written. Going up to 2 and back then shows that the lower bound does not
// block a normal step down.
TEST_F(AppData, LevelsNeverGoBelowTheFirst) {
    EXPECT_EQ(level().PrevLevel(), 1);
    EXPECT_EQ(Prefs::GetInt("LEVEL1", 0), 1);
    EXPECT_EQ(level().NextLevel(), 2);
    EXPECT_EQ(level().PrevLevel(), 1);
}

TEST_F(AppData, CharacterZeroIsAlwaysUnlocked) {
    EXPECT_FALSE(level().IsUnlockNumCharacter(5));
    // This key is character 0 with version 1. It is read before anything asks about character 0,
    // so the unlock has to be in the store already and not just be answered by the getter.
    EXPECT_EQ(Prefs::GetInt("NUMCHARACTER01", 0), 1);
    EXPECT_TRUE(level().IsUnlockNumCharacter(0));
}

// Pointers to member functions let one test body run for each switch. The stored key is written
// out in full, so the raw value can be checked independently of the getter.
struct SwitchCase {
    const char* name;
    const char* storedKey;
    void (OVDataManager::*toggle)() const;
    bool (OVDataManager::*get)() const;
};

// GoogleTest finds this by argument-dependent lookup when it reports a parameter. Without it the
// struct would be shown as raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.storedKey; }

class Switches : public AppData, public testing::WithParamInterface<SwitchCase> {};

// The store has no key at first and the switch reads as on, so the first toggle must store 0. The
// fallback of -1 keeps a key that was never written from passing as off.
TEST_P(Switches, AFirstToggleStoresOffAndASecondRestoresOn) {
    const SwitchCase& c = GetParam();
    (data().*c.toggle)();
    EXPECT_EQ(Prefs::GetInt(c.storedKey, -1), 0);
    EXPECT_FALSE((data().*c.get)());
    (data().*c.toggle)();
    EXPECT_EQ(Prefs::GetInt(c.storedKey, -1), 1);
    // A value that is neither 0 nor 1 is planted directly, since toggling just produces those two.
    // It shows that the getter compares with 1 and does not treat any non-zero number as on.
    Prefs::SetInt(c.storedKey, 2);
    EXPECT_FALSE((data().*c.get)()) << "only the int 1 reads as on";
}

INSTANTIATE_TEST_SUITE_P(Stored, Switches,
                         testing::Values(SwitchCase{"Vibration", "VIBRATION1", &OVDataManager::ToggleVibration,
                                                    &OVDataManager::GetVibration},
                                         SwitchCase{"SoundEffect", "SOUNDEFFECT1", &OVDataManager::ToggleSoundEffect,
                                                    &OVDataManager::GetSoundEffect},
                                         SwitchCase{"SoundMusic", "SOUNDMUSIC1", &OVDataManager::ToggleSoundMusic,
                                                    &OVDataManager::GetSoundMusic}),
                         [](const testing::TestParamInfo<SwitchCase>& param) { return param.param.name; });

// One step of a counter. The test stores one less than the wanted count, then increments once, so
// a case can reach 20 without 20 calls.
struct MilestoneCase {
    const char* name;
    const char* counterKey;
    void (OVDataManager::*increment)() const;
    int reached;        // the count after the increment
    const char* event;  // "" when none is due
};

void PrintTo(const MilestoneCase& c, std::ostream* os) { *os << c.counterKey << " = " << c.reached; }

class Milestones : public AppData, public testing::WithParamInterface<MilestoneCase> {};

// For the tenth interstitial, 9 is stored, the increment makes it 10, and
// "10_interstitials_watched" goes to attribution while analytics gets the same name with "ov_" in
// front. At 11 both lists must stay empty.
TEST_P(Milestones, AreSentToAttributionAndAnalyticsOnce) {
    const MilestoneCase& c = GetParam();
    Prefs::SetInt(c.counterKey, c.reached - 1);
    (data().*c.increment)();
    EXPECT_EQ(Prefs::GetInt(c.counterKey, 0), c.reached);
    const std::string event = c.event;
    // Whole lists are compared, so a duplicate, or an event sent by the launch itself, would fail
    // as well.
    EXPECT_EQ(launch.attributionEvents(), event.empty() ? std::vector<std::string>{} : std::vector<std::string>{event});
    EXPECT_EQ(launch.analyticsEvents(),
              event.empty() ? std::vector<std::string>{} : std::vector<std::string>{"ov_" + event});
}

INSTANTIATE_TEST_SUITE_P(
    Counters, Milestones,
    testing::Values(
        MilestoneCase{"TenthInterstitial", "INTERSTITIALS_NB1", &OVDataManager::IncrementInterstitialsNb, 10,
                      "10_interstitials_watched"},
        MilestoneCase{"EleventhInterstitial", "INTERSTITIALS_NB1", &OVDataManager::IncrementInterstitialsNb, 11, ""},
        MilestoneCase{"FifteenthInterstitial", "INTERSTITIALS_NB1", &OVDataManager::IncrementInterstitialsNb, 15,
                      "15_interstitials_watched"},
        MilestoneCase{"TwentiethInterstitial", "INTERSTITIALS_NB1", &OVDataManager::IncrementInterstitialsNb, 20,
                      "20_interstitials_watched"},
        MilestoneCase{"TwentyFirstInterstitial", "INTERSTITIALS_NB1", &OVDataManager::IncrementInterstitialsNb, 21, ""},
        MilestoneCase{"FirstRewarded", "REWARDEDS_NB1", &OVDataManager::IncrementRewardedsNb, 1, ""},
        MilestoneCase{"SecondRewarded", "REWARDEDS_NB1", &OVDataManager::IncrementRewardedsNb, 2,
                      "2_rewardeds_watched"},
        MilestoneCase{"SeventhRewarded", "REWARDEDS_NB1", &OVDataManager::IncrementRewardedsNb, 7,
                      "7_rewardeds_watched"}),
    [](const testing::TestParamInfo<MilestoneCase>& param) { return param.param.name; });

// The order matters here: the milestone of the first level comes before the general finish event
// in both lists. A lost level counts as played but leaves the wins at 0.
TEST_F(AppData, TheFirstFinishedLevelSendsItsMilestoneAndTheFinish) {
    data().IncrementLevelPlayed(false);
    EXPECT_EQ(launch.attributionEvents(), (std::vector<std::string>{"1_level_played", "level_finished"}));
    EXPECT_EQ(launch.analyticsEvents(), (std::vector<std::string>{"ov_1_level_played", "ov_level_finished"}));
    EXPECT_EQ(data().GetLevelWon(), 0);
}

TEST_F(AppData, TheThirdWinReachesItsMilestone) {
    // Six played levels are stored so that this one becomes the seventh, which has no milestone of
    // its own. Starting from 0 would mix the first-level event into the list.
    Prefs::SetInt("LEVEL_PLAYED1", 6);
    Prefs::SetInt("LEVEL_WON1", 2);
    data().IncrementLevelPlayed(true);
    EXPECT_EQ(data().GetLevelPlayed(), 7);
    EXPECT_EQ(data().GetLevelWon(), 3);
    EXPECT_EQ(launch.attributionEvents(), (std::vector<std::string>{"3_level_reached", "level_finished"}));
}

// The map survives a round trip through one JSON object stored as text. When that text is cut off,
// the getter returns an empty map and logs the key, so a damaged store costs the held amounts but
// does not stop the app.
TEST_F(AppData, HeldRevenuesAreJsonAndABrokenTextReadsEmpty) {
    data().SetMoravelRevenue({{"interstitial", 0.25}, {"banner", 0.004}});
    EXPECT_EQ(data().GetMoravelRevenue(), (std::map<std::string, double>{{"banner", 0.004}, {"interstitial", 0.25}}));
    EXPECT_EQ(Prefs::GetString("MORAVEL_REVENUE1", "")[0], '{');
    Prefs::SetString("MORAVEL_REVENUE1", "{\"banner\": ");
    LogCapture log;
    EXPECT_TRUE(data().GetMoravelRevenue().empty());
    EXPECT_NE(log.text().find("MORAVEL_REVENUE1"), std::string::npos);
}

// Entries are judged one by one, so the bad ones go and the good ones stay. The limit of 1000 is
// itself excluded: 1000 is dropped while 999.5 is kept. Very small amounts such as 0.00005 must
// survive, and the log names each dropped entry.
TEST_F(AppData, HeldRevenuesThatNoImpressionCouldLeaveAreDropped) {
    Prefs::SetString("MORAVEL_REVENUE1",
                     R"({"negative": -1e300, "huge": 1e308, "atTheLimit": 1000, "small": 0.00005, "large": 999.5})");
    LogCapture log;
    EXPECT_EQ(data().GetMoravelRevenue(), (std::map<std::string, double>{{"large", 999.5}, {"small", 0.00005}}));
    for (const char* dropped : {"negative", "huge", "atTheLimit"})
        EXPECT_NE(log.text().find(dropped), std::string::npos) << dropped;
}

TEST_F(AppData, SaveListenersHearPauseAndQuitButNotResume) {
    // Shared with the listener, which the fixture's own quit at teardown calls again.
    const auto saves = std::make_shared<int>(0);
    level().onSave().AddListener([saves] { ++*saves; });
    launch.engine().Pause(true);
    launch.engine().Pause(false);
    // The pause adds one and the resume adds nothing, so the count is 1 after the pair. The quit
    // then makes it 2.
    EXPECT_EQ(*saves, 1);
    launch.engine().Quit();
    EXPECT_EQ(*saves, 2);
}

}  // namespace
