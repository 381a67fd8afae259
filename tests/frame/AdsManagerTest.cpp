/*
 * Drives the ads manager through whole launches against a simulated ad network and checks what its
 * callers see. Each test builds an AdsLaunch, usually with a patch over the default settings,
 * calls StartUp before its first request, and uses Run to let time pass. Requests go to the
 * manager, the network answers through its events, and results are read from the callbacks, the
 * Prefs counters, the time scale, the ad views and the recorded analytics events. Blocks that
 * restart the game share one data folder, so held revenue passes from one launch to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/AnalyticsManager.h"
#include "frame/FrameState.h"
#include "frame/I18nManager.h"
#include "frame/OVDataManager.h"
#include "frame/SoundManager.h"
#include "frame/ads/AdPlaceholderView.h"
#include "frame/ads/GdprManager.h"
#include "frame/support/AdsLaunch.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/RateManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using Orvane::Playkit::AdsManager;

// `key` in the stored language with "{0}" replaced by `value`, as the ad screens write it.
std::string Says(AdsLaunch& launch, const char* key, const std::string& value = {}) {
    std::string text = launch.launch().frame().i18nManager->GetString(key);
    // Only the first "{0}" is replaced. With the default value the placeholder is simply cut out,
    // and a text without one comes back unchanged, so callers can use this for plain titles and
    // buttons too.
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// ---- Rewarded videos ----

TEST(RewardedVideo, WithNoFillTheActionHearsFalseAtOnceAndTheMusicPlaysOn) {
    AdsLaunch launch(AdsLaunch::Patch{{"AdNetwork", {{"fillRate", 0.0}}}});
    launch.StartUp();
    launch.launch().frame().soundManager->PlayMusic("Calm");
    // An optional tells three outcomes apart: no answer yet, false and true. A plain bool starting
    // at false could not show that the callback ran at all.
    std::optional<bool> heard;
    EXPECT_FALSE(launch.ads().ShowRewarded([&](bool ok) { heard = ok; }));
    // No time has passed since the request, so this passes only if the callback runs inside
    // ShowRewarded itself.
    EXPECT_EQ(heard, false);
    EXPECT_TRUE(launch.launch().frame().soundManager->musicSource()->isPlaying());
    // Ten seconds leave room for several retries: a load takes 0.5 s and the next one starts 2 s
    // after a failure, so about four rounds fit.
    launch.Run(10.0);
    EXPECT_FALSE(launch.ads().IsRewardBasedVideo()) << "failed loads are retried, and fail again";
}

// One moment of closing a rewarded video. The time scale varies as well, because a manager that
// put back a fixed 1 instead of the earlier value would pass at normal speed and fail at 0.5.
struct CloseCase {
    const char* name;
    double watchSeconds;  // before the close button is pressed
    float timeScale;      // in force when the video comes on screen
    // The answer the callback must receive, not whether it is called: an early close still
    // answers, with false.
    bool granted;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << "closed after " << c.watchSeconds << " s at time scale " << c.timeScale;
}

class RewardedClose : public testing::TestWithParam<CloseCase> {};

TEST_P(RewardedClose, TheRewardGoesOnlyToAVideoWatchedToItsEndAndTheTimeScaleComesBack) {
    AdsLaunch launch;
    launch.StartUp();
    launch.network().SetViewerPresent(true);  // the video waits for its close button
    // This has to come before the request, since the scale in force at the opening is the one that
    // must return after the close.
    Time::SetTimeScale(GetParam().timeScale);
    std::optional<bool> heard;
    ASSERT_TRUE(launch.ads().ShowRewarded([&](bool ok) { heard = ok; }));
    // The watching time passes although the game's time scale is zero, so the video cannot depend
    // on scaled time to reach its reward.
    launch.Run(GetParam().watchSeconds);
    EXPECT_TRUE(launch.ads().rewardedVisible());
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the game is frozen under the video";
    // This tests whether the optional holds a value, not which one: an early answer of false would
    // fail here too.
    EXPECT_FALSE(heard) << "nothing is heard before the close";
    launch.network().Close();
    launch.Run(0.1);
    EXPECT_EQ(heard, GetParam().granted);
    EXPECT_FALSE(launch.ads().rewardedVisible());
    EXPECT_EQ(Time::timeScale(), GetParam().timeScale);
    // The counter goes up in all four cases, also where no reward is granted, so it counts videos
    // shown and not rewards given.
    EXPECT_EQ(Prefs::GetInt("REWARDEDS_NB1", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Closes, RewardedClose,
                         testing::Values(CloseCase{"BeforeTheReward", 5.0, 1.0f, false},
                                         CloseCase{"AfterTheReward", 16.0, 1.0f, true},
                                         CloseCase{"SlowedGameBeforeTheReward", 5.0, 0.5f, false},
                                         CloseCase{"SlowedGameAfterTheReward", 16.0, 0.5f, true}),
                         [](const testing::TestParamInfo<CloseCase>& param) { return param.param.name; });

// The video loads, so the request is accepted and returns true, but its display fails. A caller
// therefore cannot take true as a promise of a reward and must wait for the callback. The long run
// after it would expose a second answer, and the time scale must not stay at zero.
TEST(RewardedVideo, AFailedDisplayAnswersTheCallerOnceWithFalse) {
    AdsLaunch launch(AdsLaunch::Patch{{"AdNetwork", {{"displayFailRate", 1.0}}}});
    launch.StartUp();
    int calls = 0;
    std::optional<bool> heard;
    EXPECT_TRUE(launch.ads().ShowRewarded([&](bool ok) {
        ++calls;
        heard = ok;
    }));
    launch.Run(20.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, false);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(RewardedVideo, ASecondRequestWhileOnePlaysLeavesTheFirstCallersAnswerInPlace) {
    AdsLaunch launch;
    launch.StartUp();
    // Pairs of caller and answer, in the order they arrive. Caller 2 is refused while the first
    // video plays and hears false at once; caller 1 hears true when that video ends. Had the
    // second request replaced the stored callback, caller 1 would be missing from the list.
    std::vector<std::pair<int, bool>> heard;
    ASSERT_TRUE(launch.ads().ShowRewarded([&](bool ok) { heard.emplace_back(1, ok); }));
    launch.Run(1.0);
    EXPECT_FALSE(launch.ads().ShowRewarded([&](bool ok) { heard.emplace_back(2, ok); }));
    launch.Run(16.0);
    EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{2, false}, {1, true}}));
}

TEST(RewardedVideo, TheFrameSnapshotTellsWhichAdIsOnScreen) {
    AdsLaunch launch;
    launch.StartUp();
    EXPECT_EQ(Orvane::Playkit::FrameState::Capture()["ad"], "none");
    ASSERT_TRUE(launch.ads().ShowRewarded([](bool) {}));
    launch.Run(1.0);
    EXPECT_EQ(Orvane::Playkit::FrameState::Capture()["ad"], "rewarded");
    // No viewer is set as present here, so the video closes without a call to Close; 17 s in all
    // are enough for it to finish.
    launch.Run(16.0);
    EXPECT_EQ(Orvane::Playkit::FrameState::Capture()["ad"], "none");
}

// ---- Interstitials ----

TEST(Interstitial, TheCountdownRunsInRealTimeWhileTheGameIsFrozen) {
    AdsLaunch launch(AdsLaunch::Patch{{"InterstitialInterval", 30.0}});
    launch.StartUp();
    // Freezing comes after the start-up, so a countdown on scaled time would stop here and never
    // reach its end. Only 29.5 s of the 30 are run below; the rest has already passed inside
    // StartUp.
    Time::SetTimeScale(0.0f);
    EXPECT_FALSE(launch.ads().IsInterstitial());
    launch.Run(28.5);  // the countdown began at the set-up, a second after the start
    EXPECT_FALSE(launch.ads().IsInterstitial());
    launch.Run(1.0);
    EXPECT_TRUE(launch.ads().IsInterstitial());
}

TEST(Interstitial, DuringTheCountdownOnlyForceShowsAndTheCountdownRestartsAtTheClose) {
    AdsLaunch launch(AdsLaunch::Patch{{"InterstitialInterval", 30.0}});
    launch.StartUp();
    int followUps = 0;
    EXPECT_FALSE(launch.ads().ShowInterstitial([&] { ++followUps; }));
    EXPECT_EQ(followUps, 1) << "a refused request runs the follow-up at once";
    // A delay of -1 asks for no overlay and no wait, and the last argument forces the ad past the
    // running countdown. The follow-up then waits for the close, which is why the count is still 1
    // while the ad is visible.
    EXPECT_TRUE(launch.ads().ShowInterstitial([&] { ++followUps; }, -1.0f, true));
    launch.Run(0.1);
    EXPECT_TRUE(launch.ads().interstitialVisible());
    EXPECT_EQ(followUps, 1);
    launch.Run(7.0);
    EXPECT_FALSE(launch.ads().interstitialVisible());
    EXPECT_EQ(followUps, 2);
    // Shows that the countdown starts over at the close. Had it restarted when the ad opened, 7.1
    // s would be gone by now and only about 23 of the 30 s left.
    EXPECT_GT(launch.ads().delayInterstitial(), 29.0f);
    // The refused request is not counted, only the forced one that came on screen.
    EXPECT_EQ(Prefs::GetInt("INTERSTITIALS_NB1", 0), 1);
}

TEST(Interstitial, TheCardsTextsFollowTheCountdownAndTheLanguage) {
    // The card's texts are written again only when what they say changes: every frame must
    // still show the seconds left, and the language switched in the middle of the ad.
    using Orvane::Playkit::AdPlaceholderView;
    AdsLaunch launch(AdsLaunch::Patch{{"InterstitialInterval", 0.0}});
    launch.StartUp();
    const std::vector<AdPlaceholderView*> views =
        launch.launch().engine().scenes().persistent().FindObjectsOfType<AdPlaceholderView>(true);
    ASSERT_EQ(views.size(), 1u);
    const AdPlaceholderView& view = *views[0];
    ASSERT_TRUE(launch.ads().ShowInterstitial({}, 0.0f));
    std::set<int> secondsShown;
    std::set<std::string> titlesShown;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        // Two seconds in, the language changes under an open ad, so the same card has to show its
        // title in both languages before it closes.
        if (frame == 120) launch.launch().frame().i18nManager->NextLanguages();
        launch.Run(1.0 / 60.0);
        const AdNetwork::Showing* showing = launch.network().showing();
        // The ad closes by itself within the ten seconds. After that there is no showing to
        // compare the card with, so the loop ends instead of checking stale texts.
        if (!showing) break;
        // Rounded up, so 3.2 s left reads as 4 and zero appears only once the time has really run
        // out. That same zero switches the countdown text to the finished one and the button from
        // skip to close.
        const int left = static_cast<int>(std::ceil(launch.network().SecondsLeft()));
        secondsShown.insert(left);
        titlesShown.insert(view.tTitle->text);
        ASSERT_EQ(view.tTitle->text,
                  Says(launch, AdPlaceholderView::kInterstitialTitle) + "\n" + showing->info.networkName)
            << "at frame " << frame;
        ASSERT_EQ(view.tCountdown->text, left > 0 ? Says(launch, AdPlaceholderView::kEndsIn, std::to_string(left))
                                                  : Says(launch, AdPlaceholderView::kAdFinished))
            << "at frame " << frame;
        ASSERT_EQ(view.tClose->text, Says(launch, left > 0 ? AdPlaceholderView::kSkip : AdPlaceholderView::kClose))
            << "at frame " << frame;
    }
    // If the ad never opened, the loop would break on its first frame without checking a single
    // text; this keeps the test from passing that way.
    EXPECT_GE(secondsShown.size(), 4u) << "the countdown must have run for this to tell anything";
    EXPECT_EQ(titlesShown.size(), 2u) << "one title in each language";
}

TEST(Interstitial, ASecondRequestDuringTheDelayRunsItsFollowUpAtOnceAndKeepsTheFirst) {
    AdsLaunch launch(AdsLaunch::Patch{{"InterstitialInterval", 0.0}});
    launch.StartUp();
    std::vector<int> followUps;
    // The 1.5 s delay leaves the first ad accepted but not yet open. The second request has to be
    // refused in that gap as well, or its follow-up would take the place of the first one.
    ASSERT_TRUE(launch.ads().ShowInterstitial([&] { followUps.push_back(1); }, 1.5f));
    EXPECT_FALSE(launch.ads().ShowInterstitial([&] { followUps.push_back(2); }));
    EXPECT_EQ(followUps, std::vector<int>{2});
    launch.Run(9.0);
    EXPECT_EQ(followUps, (std::vector<int>{2, 1}));
    EXPECT_EQ(Prefs::GetInt("INTERSTITIALS_NB1", 0), 1);
}

TEST(Interstitial, AFailedDisplayRunsTheFollowUpAndTakesTheOverlayAway) {
    AdsLaunch launch(AdsLaunch::Patch{{"InterstitialInterval", 0.0}, {"AdNetwork", {{"displayFailRate", 1.0}}}});
    launch.StartUp();
    int followUps = 0;
    // The request is accepted and a delay of 0 puts the overlay up at once. When the display then
    // fails there is no close to clean up after, so the failure itself must run the follow-up and
    // remove the overlay.
    ASSERT_TRUE(launch.ads().ShowInterstitial([&] { ++followUps; }, 0.0f));
    launch.Run(0.5);
    EXPECT_EQ(followUps, 1);
    EXPECT_FALSE(launch.ads().iInterstitial->gameObject().activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// ---- Both full-screen formats ----

struct RetryCase {
    const char* name;
    // A pointer to a member of AdNetwork, so one test body can reach the event set of either
    // format through `network.*events`.
    AdFormatEvents AdNetwork::*events;
};

void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class FailedLoad : public testing::TestWithParam<RetryCase> {};

// Every load takes 0.5 s and finds no ad: the manager asks again 2 s after each failure.
TEST_P(FailedLoad, IsAskedAgainTwoSecondsLater) {
    AdsLaunch launch(AdsLaunch::Patch{{"AdNetwork", {{"fillRate", 0.0}}}});
    launch.StartUp();
    std::vector<float> failedAt;
    AdFormatEvents& events = launch.network().*GetParam().events;
    // The handler already installed is copied into the capture before the assignment replaces it.
    // The wrapper notes the time and passes the failure on; without that call the manager would
    // never hear of it and no retry would follow.
    events.onLoadFailed = [&failedAt, managers = events.onLoadFailed](const std::string& unit, const AdError& error) {
        failedAt.push_back(Time::unscaledTime());
        managers(unit, error);
    };
    launch.Run(12.0);
    // At least three failures give two gaps to measure. One round takes 2.5 s, so 12 s leave room
    // for more than that.
    ASSERT_GE(failedAt.size(), 3u);
    for (size_t i = 1; i < failedAt.size(); ++i) {
        EXPECT_NEAR(failedAt[i] - failedAt[i - 1], 2.0f + 0.5f, 0.05f) << "between failures " << i << " and " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, FailedLoad,
                         testing::Values(RetryCase{"Interstitial", &AdNetwork::interstitialEvents},
                                         RetryCase{"Rewarded", &AdNetwork::rewardedEvents}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Interstitial, WithTheOverrideAtZeroInterstitialsFollowEachOther) {
    AdsLaunch launch(AdsLaunch::Patch{{"InterstitialInterval", 30.0}});
    // Set before StartUp and stronger than the configured 30 s. A round of the loop takes 8 s, so
    // with the configured interval the second request would still fall inside the countdown and be
    // refused.
    launch.ads().delayInterstitialOverride = 0.0f;
    launch.StartUp();
    for (int shown = 0; shown < 2; ++shown) {
        launch.Run(1.0);  // the next one loads
        ASSERT_TRUE(launch.ads().ShowInterstitial()) << "interstitial " << shown;
        launch.Run(7.0);
    }
    EXPECT_EQ(Prefs::GetInt("INTERSTITIALS_NB1", 0), 2);
}

TEST(Interstitial, TheRatePopUpHoldsBackEvenAForcedOne) {
    AdsLaunch launch(AdsLaunch::Patch{{"InterstitialInterval", 0.0}});
    launch.StartUp();
    // With the interval at 0 and the request forced, the pop-up is the one thing left to refuse
    // it. The same call succeeds below once the pop-up is gone, which shows that an ad was ready
    // all along.
    RateManager::SetShown(true);
    EXPECT_FALSE(launch.ads().IsInterstitial(true));
    EXPECT_FALSE(launch.ads().ShowInterstitial({}, -1.0f, true));
    RateManager::SetShown(false);
    EXPECT_TRUE(launch.ads().ShowInterstitial({}, -1.0f, true));
}

struct DelayCase {
    const char* name;
    // Seconds between the request and the ad, with two special values: a negative one opens the ad
    // without the overlay, and 0 shows the overlay and opens the ad right away.
    float delai;
    // Whether the overlay is active straight after the request, before any time has passed.
    bool overlay;
    double opensAfter;  // game seconds
};

void PrintTo(const DelayCase& c, std::ostream* os) { *os << "delai " << c.delai; }

class InterstitialDelay : public testing::TestWithParam<DelayCase> {};

TEST_P(InterstitialDelay, TheOverlayShowsForADelayAndTheAdOpensWhenItRunsOut) {
    AdsLaunch launch(AdsLaunch::Patch{{"InterstitialInterval", 0.0}});
    launch.StartUp();
    ASSERT_TRUE(launch.ads().ShowInterstitial({}, GetParam().delai));
    EXPECT_EQ(launch.ads().iInterstitial->gameObject().activeSelf(), GetParam().overlay);
    if (GetParam().opensAfter > 0.0) {
        // Brackets the opening from both sides. For a delay of 1.5 s the ad must still be closed
        // after 1.4 s and open after 1.6 s; cases that open at once skip the first check.
        launch.Run(GetParam().opensAfter - 0.1);
        EXPECT_FALSE(launch.ads().interstitialVisible());
    }
    launch.Run(0.2);
    EXPECT_TRUE(launch.ads().interstitialVisible());
    launch.Run(7.0);
    EXPECT_FALSE(launch.ads().iInterstitial->gameObject().activeSelf()) << "the close takes the overlay away";
}

INSTANTIATE_TEST_SUITE_P(Delays, InterstitialDelay,
                         testing::Values(DelayCase{"NoOverlay", -1.0f, false, 0.0},
                                         DelayCase{"OverlayNow", 0.0f, true, 0.0},
                                         DelayCase{"OverlayThenAd", 1.5f, true, 1.5}),
                         [](const testing::TestParamInfo<DelayCase>& param) { return param.param.name; });

TEST(Interstitial, WithoutAnyAdUnitNothingStartsAndNothingIsOffered) {
    AdsLaunch launch(AdsLaunch::Patch{{"AndroidInterstitial", ""}, {"AndroidRewarded", ""}, {"AndroidBanner", ""}});
    launch.StartUp();
    EXPECT_EQ(launch.ads().network(), nullptr);
    EXPECT_FALSE(launch.ads().IsInterstitial(true));
    EXPECT_FALSE(launch.ads().IsRewardBasedVideo());
    std::optional<bool> heard;
    EXPECT_FALSE(launch.ads().ShowRewarded([&](bool ok) { heard = ok; }));
    EXPECT_EQ(heard, false);
    // Passing false asks for the banner to be shown. With no network behind the manager it must
    // stay hidden, and the call must be harmless.
    launch.ads().HideBanner(false);
    EXPECT_TRUE(launch.ads().bannerHidden());
}

// ---- The banner ----

// The banner's text as the view must show it: the network's name in the stored language.
std::string BannerSays(AdsLaunch& launch) {
    using Orvane::Playkit::AdPlaceholderView;
    const std::string& name = launch.network().bannerAd().networkName;
    // Until the banner has a network's name, the view shows the loading text instead of a sentence
    // with a gap in it.
    return Says(launch, name.empty() ? AdPlaceholderView::kBannerLoading : AdPlaceholderView::kBanner, name);
}

TEST(Banner, ItsTextFollowsEveryNewNetworkAndTheLanguage) {
    // The view writes the text again only when the network or the language has changed: every
    // frame must still show what the banner is now.
    AdsLaunch launch(AdsLaunch::Patch{{"BannerDisplayOnInit", true}, {"AdNetwork", {{"bannerRefreshSeconds", 10.0}}}});
    launch.StartUp();
    const std::vector<Text*> texts = launch.ads().iBanner->gameObject().GetComponentsInChildren<Text>(true);
    ASSERT_EQ(texts.size(), 1u);
    const Text& banner = *texts[0];
    std::set<std::string> networks;
    const auto runWatching = [&](double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            launch.Run(1.0 / 60.0);
            networks.insert(launch.network().bannerAd().networkName);
            // An ASSERT inside a lambda leaves only the lambda, so after a mismatch the rest of
            // the test still runs and may report more failures.
            ASSERT_EQ(banner.text, BannerSays(launch)) << "at frame " << frame;
        }
    };
    // With a refresh every 10 s, a minute offers several changes of network. A banner that kept
    // one name throughout would make the comparison above prove nothing.
    runWatching(60.0);
    ASSERT_GE(networks.size(), 2u) << "the banner must have changed networks for this to tell anything";
    const std::string before = banner.text;
    launch.launch().frame().i18nManager->NextLanguages();
    runWatching(1.0);
    EXPECT_NE(banner.text, before) << "in the next language";
}

// ---- Revenue ----

AdInfo Impression(double revenue, const char* format = "INTER", const char* network = "Gannet Ads") {
    // The format and network given here, followed by the launch's country, form the key under
    // which a small revenue is held, such as "INTERGannet AdsFR".
    return {"holdout-interstitial-0001", format, network, "gannet-INTER", "", "cr-1", revenue};
}

std::vector<double> ReportedValues(AdsLaunch& launch) {
    std::vector<double> values;
    for (const auto& event : launch.launch().frame().analyticsManager->sdk()->events()) {
        // Picks the revenue events out of all recorded analytics events and keeps their order, so
        // callers can compare the values one by one.
        if (event["event"] == AdsManager::REVENUE_EVENT) values.push_back(event["params"]["value"]);
    }
    return values;
}

struct HeldCase {
    const char* name;
    std::vector<double> revenues;
    std::vector<double> reported;
    // No value means that no entry may remain under the key. That differs from a held 0.0, which
    // must exist: a zero revenue is stored, not dropped.
    std::optional<double> held;
};

void PrintTo(const HeldCase& c, std::ostream* os) {
    *os << c.revenues.size() << " impressions, " << c.reported.size() << " reported";
}

class HeldRevenue : public testing::TestWithParam<HeldCase> {};

// Three impressions of 0.00004 add up to 0.00004, 0.00008 and 0.00012. The third passes the
// threshold of 0.0001, so one event carries the whole 0.00012 and the entry disappears. Reaching
// the threshold exactly is enough, as 0.00005 twice shows.
TEST_P(HeldRevenue, SmallRevenuesAreHeldUntilTheirSumReachesTheThreshold) {
    AdsLaunch launch;
    launch.StartUp();
    for (double revenue : GetParam().revenues) launch.ads().OnAdRevenuePaidEventMoravel("unit", Impression(revenue));
    const std::vector<double> reported = ReportedValues(launch);
    ASSERT_EQ(reported.size(), GetParam().reported.size());
    // The sums are built from doubles that have no exact binary form, so they are compared within
    // a tiny margin.
    for (size_t i = 0; i < reported.size(); ++i) EXPECT_NEAR(reported[i], GetParam().reported[i], 1e-12);
    const auto& held = launch.ads().heldRevenues();
    const auto entry = held.find("INTERGannet AdsFR");
    ASSERT_EQ(entry != held.end(), GetParam().held.has_value());
    if (GetParam().held) {
        EXPECT_NEAR(entry->second, *GetParam().held, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Sums, HeldRevenue,
                         testing::Values(HeldCase{"OneLargeEnough", {0.0002}, {0.0002}, std::nullopt},
                                         HeldCase{
                                             "ThreeSmallOnes", {0.00004, 0.00004, 0.00004}, {0.00012}, std::nullopt},
                                         HeldCase{"TwoSmallOnesWait", {0.00004, 0.00004}, {}, 0.00008},
                                         HeldCase{"ExactlyTheThreshold", {0.00005, 0.00005}, {0.0001}, std::nullopt},
                                         HeldCase{"ZeroIsHeldToo", {0.0}, {}, 0.0}),
                         [](const testing::TestParamInfo<HeldCase>& param) { return param.param.name; });

TEST(AdRevenue, EachCountryHoldsItsOwnSum) {
    // Declared outside the block so that the folder outlives the first launch. The block ends that
    // launch before the second one opens the same data.
    TempDir data;
    {
        AdsLaunch inFrance(AdsLaunch::Patch::object(), data.path());
        inFrance.StartUp();
        inFrance.ads().OnAdRevenuePaidEventMoravel("unit", Impression(0.00006));
    }
    AdsLaunch inGermany(AdsLaunch::Patch{{"AdNetwork", {{"countryCode", "DE"}}}}, data.path());
    inGermany.StartUp();
    inGermany.ads().OnAdRevenuePaidEventMoravel("unit", Impression(0.00006));
    // Both entries must exist side by side. Added together, the two revenues would make 0.00012
    // and pass the threshold of 0.0001, so a key without the country would have sent an event.
    EXPECT_EQ(inGermany.ads().heldRevenues().count("INTERGannet AdsDE"), 1u);
    EXPECT_EQ(inGermany.ads().heldRevenues().count("INTERGannet AdsFR"), 1u);
    EXPECT_TRUE(ReportedValues(inGermany).empty()) << "0.00006 in each country stays below the threshold";
}

TEST(AdRevenue, AHeldSumContinuesAfterARestart) {
    TempDir data;
    {
        AdsLaunch first(AdsLaunch::Patch::object(), data.path());
        first.StartUp();
        first.ads().OnAdRevenuePaidEventMoravel("unit", Impression(0.00008));
    }
    AdsLaunch second(AdsLaunch::Patch::object(), data.path());
    second.StartUp();
    EXPECT_NE(Prefs::GetString("MORAVEL_REVENUE1", ""), "");
    // Neither part reaches 0.0001 alone: 0.00008 from before the restart and 0.00003 now. The
    // single event of 0.00011 can only come from a sum that was stored and read back.
    second.ads().OnAdRevenuePaidEventMoravel("unit", Impression(0.00003));
    const std::vector<double> reported = ReportedValues(second);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0], 0.00011, 1e-12);
}

struct BadRevenueCase {
    const char* name;
    AdInfo impression;
};

void PrintTo(const BadRevenueCase& c, std::ostream* os) {
    *os << "format " << c.impression.adFormat << ", revenue " << c.impression.revenue;
}

class BadRevenue : public testing::TestWithParam<BadRevenueCase> {};

TEST_P(BadRevenue, IsRefusedAndNeverAdded) {
    AdsLaunch launch;
    launch.StartUp();
    const auto& analytics = *launch.launch().frame().analyticsManager;
    const size_t records = analytics.ads_interstitial.size();
    // This is a copy, not a reference, so the comparison after the event is with the earlier state
    // and not of the map with itself.
    const auto held = launch.ads().heldRevenues();  // the banner's first impression may be held
    const size_t reported = ReportedValues(launch).size();
    // Sent through the interstitial event, as the network would, and not straight to the manager's
    // method. That is what makes the "BANNER" case wrong: the format is a known one but does not
    // belong to this event.
    launch.network().interstitialEvents.onRevenuePaid("unit", GetParam().impression);
    EXPECT_EQ(analytics.ads_interstitial.size(), records);
    EXPECT_EQ(launch.ads().heldRevenues(), held);
    EXPECT_EQ(ReportedValues(launch).size(), reported);
}

// Not-a-number needs its own case because each ordered comparison with it is false: a plain test
// for negative values would let it through, and a held sum that took it in could never reach the
// threshold again.
INSTANTIATE_TEST_SUITE_P(
    Impressions, BadRevenue,
    testing::Values(BadRevenueCase{"Negative", Impression(-0.5)},
                    BadRevenueCase{"NotANumber", Impression(std::numeric_limits<double>::quiet_NaN())},
                    BadRevenueCase{"Infinite", Impression(std::numeric_limits<double>::infinity())},
                    BadRevenueCase{"UnknownFormat", Impression(0.001, "NATIVE")},
                    BadRevenueCase{"AnotherFormatsImpression", Impression(0.001, "BANNER")}),
    [](const testing::TestParamInfo<BadRevenueCase>& param) { return param.param.name; });

TEST(AdRevenue, EveryPaidImpressionLeavesOneRecordWithTheCountry) {
    AdsLaunch launch;
    launch.StartUp();
    // Far below the reporting threshold, yet it must leave a record: the records are kept per
    // impression, while only the revenue events wait for a sum.
    launch.network().interstitialEvents.onRevenuePaid("unit", Impression(0.00001));
    launch.network().interstitialEvents.onRevenuePaid("unit", Impression(0.5));
    const auto& records = launch.launch().frame().analyticsManager->ads_interstitial;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1]["country_code"], "FR");
    EXPECT_FLOAT_EQ(records[1]["revenue"].get<float>(), 0.5f);
}

// ---- Consent ----

TEST(AdConsent, AFreshInstallGivesConsentAndNoAgeRestriction) {
    AdsLaunch launch;
    // Nothing in the test answers a consent form, so both flags must come from the start-up alone.
    launch.StartUp();
    EXPECT_EQ(launch.network().hasUserConsent(), true);
    EXPECT_EQ(launch.network().isAgeRestrictedUser(), false);
}

TEST(AdConsent, OutsideConsentRulesThePrivacyEntryOpensThePolicyPage) {
    AdsLaunch launch(AdsLaunch::Patch{{"AdNetwork", {{"consentApplies", false}}}});
    launch.StartUp();
    launch.ads().DisplayGDPR();
    ASSERT_EQ(launch.opened().size(), 1u);
    EXPECT_EQ(launch.opened()[0], launch.launch().frame().ovConfig.PrivacyPolicyUrl);
    // Step 0 means that no consent screen was opened beside the policy page.
    EXPECT_EQ(launch.ads().gdprManager->shownStep(), 0);
}

}  // namespace
