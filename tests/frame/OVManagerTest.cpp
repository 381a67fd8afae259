// The locator's own duties: launches and their attribution events, the first day and day-1
// retention, the game start and finish protocol, and one surviving frame root.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "frame/AnalyticsManager.h"
#include "frame/OVDataManager.h"
#include "frame/OVManager.h"
#include "frame/support/AdsLaunch.h"
#include "frame/support/FrameLaunch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/WallClock.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/support/TempDir.h"

namespace {

using Orvane::Playkit::OVManager;
using namespace std::chrono;

// Noon UTC of a day where the day before lies in another month and year.
const WallClock::TimePoint kNewYear = sys_days{year{2027} / January / 1} + hours{12};

// Used where a launch may send other events too, so that a test depends just on the one it is
// about.
bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The first launch lives in an inner scope so that it has shut down before the second opens the
// same directory. The second run must count as launch 2 and leave the first-run time alone, which
// makes the difference exactly the 3 hours between the two pinned clocks.
TEST(FrameLaunches, AFreshStartAndASecondOneOnTheSameStore) {
    const PinnedWallClock today{kNewYear};
    TempDir dir;
    {
        FrameLaunch launch({.dataDir = dir.path()});
        EXPECT_EQ(Prefs::GetInt(OVManager::PLAYER_LAUNCH_COUNT, 0), 1);
        EXPECT_TRUE(launch.frame().IsFirstTimeAppLaunched());
        EXPECT_EQ(Prefs::GetString(OVManager::PLAYER_FIRST_DAY, ""), "2027-01-01");
        EXPECT_EQ(Prefs::GetInt("TIMESTAMP1", 0), duration_cast<seconds>(kNewYear.time_since_epoch()).count());
        // The first day itself is day 0, so no day-1 event is due yet.
        EXPECT_FALSE(Contains(launch.attributionEvents(), "retention_d1"));
    }
    const PinnedWallClock later{kNewYear + hours{3}};
    FrameLaunch second({.dataDir = dir.path()});
    EXPECT_EQ(second.frame().GetPlayerLaunchCount(), 2);
    EXPECT_FALSE(second.frame().IsFirstTimeAppLaunched());
    EXPECT_EQ(Prefs::GetInt("TIMESTAMP1", 0), duration_cast<seconds>(kNewYear.time_since_epoch()).count())
        << "the first-run time is never rewritten";
    EXPECT_EQ(second.frame().dataManager->GetDiffTimestamp(), 3 * 3600);
}

struct LaunchCase {
    int launch;
    bool sendsEvent;
};

void PrintTo(const LaunchCase& c, std::ostream* os) { *os << "launch " << c.launch; }

class TwentiethLaunch : public testing::TestWithParam<LaunchCase> {};

// The count is stored before the frame loads, because loading is what adds one: 19 becomes 20 and
// the event goes out. The neighbours 19 and 21 show that the check is for exactly 20 and not for
// 20 or more.
TEST_P(TwentiethLaunch, SendsItsEventOnceTheAttributionSdkIsUp) {
    const LaunchCase c = GetParam();
    FrameLaunch launch({.beforeLoad = [&] { Prefs::SetInt(OVManager::PLAYER_LAUNCH_COUNT, c.launch - 1); }});
    EXPECT_EQ(launch.frame().GetPlayerLaunchCount(), c.launch);
    EXPECT_EQ(Contains(launch.attributionEvents(), "20_game_launch"), c.sendsEvent);
}

INSTANTIATE_TEST_SUITE_P(Launches, TwentiethLaunch,
                         testing::Values(LaunchCase{19, false}, LaunchCase{20, true}, LaunchCase{21, false}),
                         [](const testing::TestParamInfo<LaunchCase>& param) {
                             return "Launch" + std::to_string(param.param.launch);
                         });

// The days between the stored first day and today, whether the event was already marked as sent,
// and whether this run should send it.
struct RetentionCase {
    const char* name;
    int daysSinceFirst;
    bool sentBefore;
    bool sends;
};

void PrintTo(const RetentionCase& c, std::ostream* os) { *os << c.name; }

class DayOneRetention : public testing::TestWithParam<RetentionCase> {};

// With the clock pinned to 1 January 2027, one day back is 2026-12-31. That case fails if days are
// compared by day number or within one year instead of as real calendar dates.
TEST_P(DayOneRetention, IsSentOnTheDayAfterTheFirstOnly) {
    const RetentionCase c = GetParam();
    const PinnedWallClock today{kNewYear};
    FrameLaunch launch({.beforeLoad = [&] {
        Prefs::SetString(OVManager::PLAYER_FIRST_DAY, OVManager::ShortDate(kNewYear - days{c.daysSinceFirst}));
        // One earlier launch makes this run the player's second.
        Prefs::SetInt(OVManager::PLAYER_LAUNCH_COUNT, 1);
        if (c.sentBefore) Prefs::SetInt("OV_PLAYER_RETENTION_D1", 1);
    }});
    EXPECT_EQ(Contains(launch.attributionEvents(), "retention_d1"), c.sends);
    // The marker ends at 1 when the event was sent now or earlier, and stays absent otherwise. A
    // missed day, as in the two-day case, is not marked as sent.
    EXPECT_EQ(Prefs::GetInt("OV_PLAYER_RETENTION_D1", 0), c.sends || c.sentBefore ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Days, DayOneRetention,
                         testing::Values(RetentionCase{"SameDay", 0, false, false},
                                         RetentionCase{"NextDayAcrossTheYear", 1, false, true},
                                         RetentionCase{"NextDayAgain", 1, true, false},
                                         RetentionCase{"TwoDaysLater", 2, false, false}),
                         [](const testing::TestParamInfo<RetentionCase>& param) { return param.param.name; });

class UnusableFirstDay : public testing::TestWithParam<const char*> {};

// The stored first day is text and may hold anything. A value that cannot be turned into a usable
// date must answer no to the retention question, and the launch must still go through.
TEST_P(UnusableFirstDay, IsNoRetentionDay) {
    const char* stored = GetParam();
    FrameLaunch launch({.beforeLoad = [&] { Prefs::SetString(OVManager::PLAYER_FIRST_DAY, stored); }});
    EXPECT_FALSE(launch.frame().IsPlayerRetentionDay(1));
    EXPECT_FALSE(Contains(launch.attributionEvents(), "retention_d1"));
}

// Each value fails in a different way: no date at all, a well-formed date that the calendar lacks,
// and the two ends of the range of std::chrono::year.
INSTANTIATE_TEST_SUITE_P(Stored, UnusableFirstDay,
                         testing::Values("yesterday", "2026-02-30", "32767-12-31", "-32767-01-01"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             // The parameter is a C string, where == would compare addresses, so
                             // it is copied into a std::string first. The raw values cannot serve
                             // as test names because GoogleTest does not accept hyphens in them.
                             const std::string day = param.param;
                             return day == "yesterday"    ? std::string("NotADate")
                                    : day == "2026-02-30" ? std::string("NoSuchDay")
                                    : day[0] == '-'       ? std::string("BeforeTheClock")
                                                          : std::string("PastTheClock");
                         });

// An attribution event due in a run without attribution waits in the store for the next run
// that has it, and goes out once.
struct DueCase {
    const char* name;
    const char* event;
    // The store key that exists while the event is waiting to be sent.
    const char* marker;
    int launchesBefore;  // stored launch count before the first run
    int firstDayAgo;     // days between the stored first day and the first run
};

void PrintTo(const DueCase& c, std::ostream* os) { *os << c.name; }

class DueAttributionEvent : public testing::TestWithParam<DueCase> {};

// The first run makes the event due while attribution is switched off, so it just leaves the
// marker. The next run has attribution, sends the event and removes the marker. The run after that
// finds no marker and must stay silent.
TEST_P(DueAttributionEvent, WaitsForARunWithAttributionAndGoesOnce) {
    const DueCase c = GetParam();
    const PinnedWallClock today{kNewYear};
    TempDir dir;
    const auto presetStore = [&] {
        Prefs::SetInt(OVManager::PLAYER_LAUNCH_COUNT, c.launchesBefore);
        Prefs::SetString(OVManager::PLAYER_FIRST_DAY, OVManager::ShortDate(kNewYear - days{c.firstDayAgo}));
    };
    {
        // The scope ends this run before the next one opens the same directory.
        AdsLaunch off({{"Attribution", false}}, dir.path(), presetStore);
        EXPECT_TRUE(Prefs::HasKey(c.marker));
    }
    // Moving on a day ensures that the event can come from the marker alone. By then the launch
    // count is 21 and the first day of the retention case is two days back, so neither condition
    // holds any more.
    const PinnedWallClock tomorrow{kNewYear + days{1}};
    for (int run = 0; run < 2; ++run) {
        AdsLaunch on(AdsLaunch::Patch::object(), dir.path());
        // Just the event of this case is looked for. In the launch case the next day is also the
        // player's day 1, so a retention event may be in the list as well.
        EXPECT_EQ(Contains(on.launch().attributionEvents(), c.event), run == 0) << "run " << run;
        EXPECT_FALSE(Prefs::HasKey(c.marker));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Events, DueAttributionEvent,
    testing::Values(DueCase{"TwentiethLaunch", "20_game_launch", OVManager::PENDING_20_LAUNCH, 19, 0},
                    DueCase{"DayOneRetention", "retention_d1", OVManager::PENDING_RETENTION_D1, 1, 1}),
    [](const testing::TestParamInfo<DueCase>& param) { return param.param.name; });

// Counters kept for years stay at the largest int instead of wrapping to a negative number.
struct FullCounterCase {
    const char* name;
    const char* key;
    // The step that should count once more. It is empty for launches, because loading the frame
    // has already counted one by the time it would run.
    std::function<void(OVManager&)> count;
};

void PrintTo(const FullCounterCase& c, std::ostream* os) { *os << c.name; }

class FullCounter : public testing::TestWithParam<FullCounterCase> {};

// The counter is preset to the largest int before the frame loads. A plain increment from there
// would overflow a signed int, which is undefined behaviour in C++, so the code has to check
// before adding.
TEST_P(FullCounter, StaysAtTheLargestInt) {
    const FullCounterCase& c = GetParam();
    constexpr int kFull = std::numeric_limits<int>::max();
    FrameLaunch launch({.beforeLoad = [&] { Prefs::SetInt(c.key, kFull); }});
    c.count(launch.frame());
    EXPECT_EQ(Prefs::GetInt(c.key, 0), kFull);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, FullCounter,
    testing::Values(
        FullCounterCase{"Launches", OVManager::PLAYER_LAUNCH_COUNT, [](OVManager&) {}},
        FullCounterCase{"Games", OVManager::PLAYER_GAME_COUNT, [](OVManager& f) { f.OnGameStarted(1); }},
        FullCounterCase{"LevelsPlayed", "LEVEL_PLAYED1",
                        [](OVManager& f) { f.dataManager->IncrementLevelPlayed(false); }},
        FullCounterCase{"LevelsWon", "LEVEL_WON1", [](OVManager& f) { f.dataManager->IncrementLevelPlayed(true); }},
        FullCounterCase{"Interstitials", "INTERSTITIALS_NB1",
                        [](OVManager& f) { f.dataManager->IncrementInterstitialsNb(); }},
        FullCounterCase{"Rewardeds", "REWARDEDS_NB1", [](OVManager& f) { f.dataManager->IncrementRewardedsNb(); }}),
    [](const testing::TestParamInfo<FullCounterCase>& param) { return param.param.name; });

// The start of 2040 is 2208988800 seconds after the epoch, more than the 2147483647 a 32-bit int
// can hold. Such a time is stored as text under the same key, and the second run shows that the
// reader understands that form: 5 hours later the difference is 18000.
TEST(FrameLaunches, AFirstRunPast2038KeepsItsTimeAsText) {
    const WallClock::TimePoint in2040 = sys_days{year{2040} / January / 1};
    // The variable hides the duration type of the same name from its own initialiser onward, so
    // the type has to be written with its full namespace.
    const int64_t seconds = duration_cast<std::chrono::seconds>(in2040.time_since_epoch()).count();
    TempDir dir;
    {
        const PinnedWallClock firstRun{in2040};
        FrameLaunch launch({.dataDir = dir.path()});
        EXPECT_EQ(Prefs::GetString("TIMESTAMP1", ""), std::to_string(seconds));
    }
    const PinnedWallClock later{in2040 + hours{5}};
    FrameLaunch second({.dataDir = dir.path()});
    EXPECT_EQ(second.frame().dataManager->GetDiffTimestamp(), 5 * 3600);
}

// A finish needs an open game. Without one nothing may change: no game record, no played level and
// no event.
TEST(GameProtocol, AFinishWithoutAStartIsIgnored) {
    FrameLaunch launch;
    launch.frame().OnGameFinished(true, 5.0f);
    EXPECT_FALSE(launch.frame().HasGameStarted);
    EXPECT_TRUE(launch.frame().analyticsManager->games.empty());
    EXPECT_EQ(launch.frame().dataManager->GetLevelPlayed(), 0);
    EXPECT_FALSE(Contains(launch.attributionEvents(), "level_finished"));
}

// A second start while a game is open is dropped as a whole. The record keeps level 3 from the
// first call, and the stored game count rises by just one.
TEST(GameProtocol, TwoStartsCountOneGame) {
    FrameLaunch launch;
    launch.frame().OnGameStarted(3);
    launch.frame().OnGameStarted(4);
    EXPECT_TRUE(launch.frame().HasGameStarted);
    EXPECT_EQ(Prefs::GetInt(OVManager::PLAYER_GAME_COUNT, 0), 1);
    const auto& analytics = *launch.frame().analyticsManager;
    ASSERT_EQ(analytics.games.size(), 1u);
    EXPECT_EQ(analytics.games[0].level, 3);
    // This number goes up at a start and back down at the finish, so it tells how many games are
    // open.
    EXPECT_EQ(analytics.nb_start, 1);
}

TEST(GameProtocol, AFinishedGameIsRecordedAndCounted) {
    FrameLaunch launch;
    launch.frame().OnGameStarted(2);
    launch.Run(1.5);
    launch.frame().OnGameFinished(false, 7.0f);
    const auto& analytics = *launch.frame().analyticsManager;
    ASSERT_EQ(analytics.games.size(), 1u);
    EXPECT_EQ(analytics.games[0].status, "LOSE");
    EXPECT_EQ(analytics.games[0].score, 7.0f);
    // The playtime is in milliseconds: 1.5 seconds of running should give 1500. The margin of 20
    // allows for the engine advancing in frames.
    EXPECT_NEAR(analytics.games[0].playtime, 1500, 20);
    EXPECT_EQ(analytics.nb_start, 0);
    EXPECT_EQ(analytics.nb_lose, 1);
    EXPECT_EQ(launch.frame().dataManager->GetLevelPlayed(), 1);
    EXPECT_EQ(launch.frame().dataManager->GetLevelWon(), 0);
    EXPECT_TRUE(Contains(launch.attributionEvents(), "level_finished"));

    // A second game shows that a finish leaves the frame ready for another start. The analytics
    // reference still points at the live manager, so it sees the new win.
    launch.frame().OnGameStarted(2);
    launch.frame().OnGameFinished(true, 0.0f);
    EXPECT_EQ(analytics.nb_win, 1);
    EXPECT_EQ(launch.frame().dataManager->GetLevelWon(), 1);
}

// Loading the scene again brings in another frame root. The first one must remain the instance,
// because it holds the state of this run, and the newcomer must neither replace it nor count a
// launch.
TEST(FrameRoot, ASecondRootInALaterSceneGivesWay) {
    FrameLaunch launch;
    OVManager* first = &launch.frame();
    launch.engine().scenes().LoadNow("Frame");
    // The copy gets some frames to remove itself before the scene is inspected.
    launch.Run(0.1);
    EXPECT_EQ(OVManager::instance.get(), first);
    EXPECT_EQ(first->GetPlayerLaunchCount(), 1) << "one launch per run, however many scene loads";
    // The surviving root sits in the persistent scene, which is why loading another scene does not
    // destroy it.
    EXPECT_EQ(&first->gameObject().scene(), &launch.engine().scenes().persistent());
    int roots = 0;
    Scene& active = launch.engine().scenes().active();
    // Just the roots of the active scene are counted. The survivor belongs to the persistent
    // scene, so the expected number is 0 and not 1.
    for (int i = 0; i < active.rootCount(); ++i) roots += active.GetRoot(i)->name() == "OVFrame" ? 1 : 0;
    EXPECT_EQ(roots, 0) << "the copy in the new scene removed itself";
}

}  // namespace
