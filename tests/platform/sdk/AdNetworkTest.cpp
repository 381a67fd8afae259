/*
 * Runs the simulated ad network on a clock the tests move by hand and compares the order of its
 * events with an expected log. A wrapper records the events of interstitials and rewarded videos,
 * each prefixed with its format, and collects the revenues. Loads and shows are only requests:
 * they are answered by a later Pump, so a test asks, advances the clock and then reads the log.
 */
#include "platform/sdk/AdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kUnit = "unit";

// A network on a hand-driven clock that writes down the events of both full-screen formats.
class Network {
public:
    // The clock lambda reads now through this, so the network follows whatever time the test sets.
    explicit Network(AdNetworkSettings settings = Quick(), uint64_t seed = 1)
        : network(std::move(settings), seed, [this] { return now; }) {
        // One set of handlers serves both formats; comparing the address tells which prefix to
        // capture.
        for (auto* events : {&network.interstitialEvents, &network.rewardedEvents}) {
            const std::string format = events == &network.interstitialEvents ? "inter " : "rewarded ";
            events->onLoaded = [this, format](const std::string&, const AdInfo&) { log.push_back(format + "loaded"); };
            events->onLoadFailed = [this, format](const std::string&, const AdError&) {
                log.push_back(format + "load failed");
            };
            events->onDisplayFailed = [this, format](const std::string&, const AdError&, const AdInfo&) {
                log.push_back(format + "display failed");
            };
            events->onDisplayed = [this, format](const std::string&, const AdInfo&) {
                log.push_back(format + "displayed");
            };
            events->onHidden = [this, format](const std::string&, const AdInfo&) { log.push_back(format + "hidden"); };
            events->onRevenuePaid = [this, format](const std::string&, const AdInfo& ad) {
                log.push_back(format + "paid");
                revenues.push_back(ad.revenue);
            };
            events->onRewardReceived = [this, format](const std::string&, const AdInfo&) {
                log.push_back(format + "reward");
            };
        }
    }

    // Every load is filled after exactly one second and no show fails or is clicked by chance, so
    // the logs are predictable.
    static AdNetworkSettings Quick() {
        AdNetworkSettings settings;
        settings.fillRate = 1.0;
        settings.loadSecondsMin = settings.loadSecondsMax = 1.0;
        settings.displayFailRate = 0.0;
        settings.clickRate = 0.0;
        return settings;
    }
    // Pumps every quarter second instead of jumping, so events with different due times come out
    // in separate pumps. Advance(1.0) makes four pumps, enough for a load under Quick; a length
    // that is no multiple of 0.25 runs on to the next quarter.
    void Advance(double seconds) {
        for (double end = now + seconds; now < end;) {
            now += 0.25;
            network.Pump();
        }
    }

    // Stays above network so that it is initialised before the object whose clock reads it.
    double now = 0.0;
    AdNetwork network;
    std::vector<std::string> log;
    std::vector<double> revenues;
};

using Log = std::vector<std::string>;

TEST(AdNetwork, EventsWaitForThePump) {
    Network n;
    n.network.LoadInterstitial(kUnit);
    // The load was due at 1.0, yet moving the clock alone delivers nothing.
    n.now = 5.0;
    EXPECT_TRUE(n.log.empty());
    n.network.Pump();
    EXPECT_EQ(n.log, Log{"inter loaded"});
    n.network.ShowInterstitial(kUnit);
    EXPECT_EQ(n.log.size(), 1u) << "the show is answered at the next pump, between frames";
}

TEST(AdNetwork, WithNoFillEveryLoadFails) {
    AdNetworkSettings settings = Network::Quick();
    settings.fillRate = 0.0;
    Network n(settings);
    n.network.LoadRewardedAd(kUnit);
    n.Advance(2.0);
    EXPECT_EQ(n.log, Log{"rewarded load failed"});
    EXPECT_FALSE(n.network.IsRewardedAdReady(kUnit));
    // Showing without a loaded ad is answered with a display failure, not with silence.
    n.network.ShowRewardedAd(kUnit);
    n.Advance(0.5);
    EXPECT_EQ(n.log.back(), "rewarded display failed");
}

TEST(AdNetwork, AnInterstitialIsSkippedOnlyAfterItsSkipTime) {
    Network n;
    n.network.LoadInterstitial(kUnit);
    n.Advance(1.0);
    n.network.ShowInterstitial(kUnit);
    n.Advance(1.0);
    // One second after the show request the skip time has not passed, so this Close has no effect.
    n.network.Close();
    n.Advance(0.25);
    EXPECT_NE(n.network.showing(), nullptr) << "too early to skip";
    n.Advance(2.5);
    n.network.Close();
    // No Pump follows the Close: the ad is gone and its hidden event is logged at once, unlike a
    // show.
    EXPECT_EQ(n.network.showing(), nullptr);
    EXPECT_EQ(n.log, (Log{"inter loaded", "inter displayed", "inter paid", "inter hidden"}));
}

TEST(AdNetwork, ARewardedVideoRewardsOnlyAtItsEndAndThenClosesItself) {
    Network n;
    n.network.LoadRewardedAd(kUnit);
    n.Advance(1.0);
    n.network.ShowRewardedAd(kUnit);
    // Stops a second short of the video's length, when the revenue is already paid but no reward
    // has come. The next two seconds carry it past the end, where reward comes before hidden.
    n.Advance(n.network.settings().rewardedSeconds - 1.0);
    EXPECT_EQ(n.log.back(), "rewarded paid");
    n.Advance(2.0);
    EXPECT_EQ(n.log,
              (Log{"rewarded loaded", "rewarded displayed", "rewarded paid", "rewarded reward", "rewarded hidden"}));
}

TEST(AdNetwork, ARewardedVideoClosedEarlyGivesNoReward) {
    Network n;
    n.network.LoadRewardedAd(kUnit);
    n.Advance(1.0);
    n.network.ShowRewardedAd(kUnit);
    n.Advance(3.0);
    n.network.Close();
    // Waits out the full length after the early close, so a reward that was merely late would
    // still be caught.
    n.Advance(n.network.settings().rewardedSeconds);
    EXPECT_EQ(n.log, (Log{"rewarded loaded", "rewarded displayed", "rewarded paid", "rewarded hidden"}));
}

TEST(AdNetwork, TheSameSeedDrawsTheSameAdsAndAnotherSeedOthers) {
    const auto draw = [](uint64_t seed) {
        Network n(Network::Quick(), seed);
        for (int i = 0; i < 5; ++i) {
            n.network.LoadInterstitial(kUnit);
            n.Advance(1.0);
            n.network.ShowInterstitial(kUnit);
            // Waits a second past the interstitial's length before the next load, so the five
            // rounds do not overlap.
            n.Advance(n.network.settings().interstitialSeconds + 1.0);
        }
        return n.revenues;
    };
    // Compares doubles exactly, so a seed has to reproduce the same revenues to the last bit.
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
    for (double revenue : draw(7)) EXPECT_GT(revenue, 0.0);
}

TEST(AdNetwork, TheDebuggerNeverShowsTheKey) {
    Network n;
    n.network.SetSdkKey("secret-key-of-the-deployment");
    n.network.InitializeSdk({});
    n.Advance(2.0);
    // Looks for the first word of the key rather than the whole, which also catches a shortened
    // key.
    for (const std::string& line : n.network.DebuggerLines()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

}  // namespace
