// The hero's upgrades in the hero shop: the price series, levels, payment, the free step without
// an ad, and prices that stop at the largest 32-bit value.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "content/FrameRootPrefab.h"
#include "content/HeroPrefab.h"
#include "content/HudPrefab.h"
#include "content/Shapes.h"
#include "frame/OVManager.h"
#include "frame/ads/AdsManager.h"
#include "game/player/PlayerController.h"
#include "game/player/UpgradeWeapons.h"
#include "game/ui/UIManager.h"
#include "game/world/GamePlay.h"
#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/Frames.h"
#include "support/Printers.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLargest = std::numeric_limits<int>::max();

// The real hero with the real hero shop and counters.
class HeroShop : public ::testing::Test {
protected:
    // Builds the shop and runs one frame. A test puts its money, prices and levels in Prefs before
    // calling this, so that the scene starts from them. A second call builds the scene again on
    // the same engine, which stands for a new launch.
    void Load() {
        engine.scenes().Register("Shop", [this](Scene& scene) {
            FrameRootPrefab::Build(scene);
            Shapes::Empty(scene, "GamePlay", nullptr)->AddComponent<GamePlay>();
            hero_ = HeroPrefab::Build(scene, {}, glm::vec4(1.0f), 2);
            hud_ = HudPrefab::Build(scene, 1, 0);
            hud_.root->AddComponent<UIManager>()->resources = hud_.resources;
            for (Button* button : hud_.upgradeButtons) hero_.controller->playerUpgradeButtons.emplace_back(button);
        });
        ASSERT_TRUE(engine.scenes().LoadNow("Shop"));
        engine.Frame(kFrame);
    }

    // Upgrades are numbered 0 income, 1 speed, 2 health. The click is invoked directly, with no
    // tap or layout involved.
    void Buy(int upgrade) const { hud_.upgradeButtons[static_cast<size_t>(upgrade)]->onClick.Invoke(); }
    // The free buttons follow the three paid ones in the list, so the free step of upgrade 1 is
    // button 4.
    void Free(int upgrade) const { hud_.upgradeButtons[static_cast<size_t>(3 + upgrade)]->onClick.Invoke(); }
    // On a paid button, child 0 holds the price and child 2 the level text.
    std::string Label(int upgrade, int child) const {
        return hud_.upgradeButtons[static_cast<size_t>(upgrade)]
            ->gameObject()
            .GetChild(child)
            ->GetComponent<Text>()
            ->text;
    }
    int PriceShown(int upgrade) const { return std::stoi(Label(upgrade, 0)); }
    PlayerController& hero() const { return *hero_.controller; }

    Engine engine{EngineConfig{.dataDir = {}, .assetsDir = HOLDOUT_ASSETS_DIR}};  // the deployment settings of the game
    HeroPrefab::Parts hero_;
    HudPrefab::Parts hud_;
};

struct SeriesCase {
    const char* name;
    int upgrade;
    std::vector<int> prices;  // paid for each step in turn, from a fresh store
};

void PrintTo(const SeriesCase& c, std::ostream* os) { *os << c.name; }

class PriceSeries : public HeroShop, public ::testing::WithParamInterface<SeriesCase> {};

TEST_P(PriceSeries, EachStepCostsTheNextPriceOfTheSeries) {
    const SeriesCase& c = GetParam();
    Prefs::SetInt("Money", 1'000'000);
    Load();
    int money = 1'000'000;
    for (size_t step = 0; step < c.prices.size(); ++step) {
        // Stops at the first wrong price, because the money worked out below would be wrong from
        // there on.
        ASSERT_EQ(PriceShown(c.upgrade), c.prices[step]) << "before step " << step + 1;
        Buy(c.upgrade);
        money -= c.prices[step];
        EXPECT_EQ(UIManager::moneyAmount, money) << "step " << step + 1;
        // Steps count from 0 and levels from 1, so the first purchase (step 0) must show LVL2.
        EXPECT_EQ(Label(c.upgrade, 2), "LVL" + std::to_string(step + 2));
    }
}

INSTANTIATE_TEST_SUITE_P(Upgrades, PriceSeries,
                         ::testing::Values(SeriesCase{"income", 0, {20, 100, 200, 500, 1000, 2000, 5000, 10000}},
                                           SeriesCase{"speed", 1, {10, 20, 40, 100, 200, 400, 1000, 2000, 4000, 10000}},
                                           SeriesCase{"health", 2, {10, 20, 50, 100, 200, 500, 1000}}),
                         PrintedName());

TEST_F(HeroShop, StepsChangeWhatTheHeroCanDo) {
    Prefs::SetInt("Money", 1'000'000);
    Load();
    ASSERT_EQ(hero().health, 200);
    Buy(2);
    EXPECT_EQ(PlayerController::fullHealth, 220);
    EXPECT_EQ(hero().health, 220) << "a health step also heals its 20";
    Buy(0);
    EXPECT_EQ(PlayerController::income, 3);
    // The first five speed steps cost 10 + 20 + 40 + 100 + 200 = 370, well within the money left.
    for (int i = 0; i < 5; ++i) Buy(1);
    EXPECT_FLOAT_EQ(PlayerController::speed, 5.0f);
}

TEST_F(HeroShop, ExactlyThePriceBuysAndOneLessDoesNot) {
    Prefs::SetInt("Money", 9);
    Load();
    Buy(1);
    EXPECT_EQ(UIManager::moneyAmount, 9);
    EXPECT_EQ(Label(1, 2), "LVL1");
    EXPECT_EQ(PriceShown(1), 10);
    // SetMoney adds to the balance: 9 + 1 = 10 is exactly the price, and the purchase takes it
    // down to 0.
    UIManager::SetMoney(1);
    Buy(1);
    EXPECT_EQ(UIManager::moneyAmount, 0);
    EXPECT_EQ(Label(1, 2), "LVL2");
    EXPECT_EQ(Prefs::GetInt("SpeedLevel", 0), 2);
}

TEST_F(HeroShop, AFreeStepWithoutAWatchedAdChangesNothing) {
    Prefs::SetInt("Money", 100);
    Load();
    // Pressed one frame after loading, with none of the set-up and waiting that the next test
    // needs to have a video ready.
    for (int upgrade = 0; upgrade < 3; ++upgrade) Free(upgrade);
    EXPECT_EQ(PriceShown(0), 20);
    EXPECT_EQ(PriceShown(1), 10);
    EXPECT_EQ(PriceShown(2), 10);
    EXPECT_EQ(Label(0, 2), "LVL1");
    EXPECT_EQ(UIManager::moneyAmount, 100);
    EXPECT_EQ(PlayerController::income, 2);
}

TEST_F(HeroShop, AFreeStepAfterAWatchedAdIsTakenForNothingAndRaisesNoLevel) {
    Prefs::SetInt("Money", 100);
    engine.device().adFillRate = 1.0;  // every request filled: the video is ready once loaded
    Load();
    StepFrames(engine, FramesIn(5.0, kFrame), kFrame);  // the network reports its set-up and loads a video
    ASSERT_TRUE(Orvane::Playkit::OVManager::instance->adsManager->IsRewardBasedVideo());
    Free(0);
    // One second into a 15 s video, so it must still be on screen.
    StepFrames(engine, FramesIn(1.0, kFrame), kFrame);
    EXPECT_TRUE(Orvane::Playkit::OVManager::instance->adsManager->rewardedVisible());
    EXPECT_EQ(PlayerController::income, 2) << "nothing is given before the video ends";
    StepFrames(engine, FramesIn(20.0, kFrame), kFrame);  // the 15 s video plays to its end and closes
    EXPECT_FALSE(Orvane::Playkit::OVManager::instance->adsManager->rewardedVisible());
    EXPECT_EQ(PlayerController::income, 3);
    // The reward raises the income from 2 to 3, but the level counts paid steps and stays where it
    // was.
    EXPECT_EQ(Label(0, 2), "LVL1");
    EXPECT_EQ(UIManager::moneyAmount, 100) << "a free step costs nothing";
}

TEST_F(HeroShop, TheUpgradesAreKeptAcrossLaunches) {
    Prefs::SetInt("Money", 1000);
    Load();
    Buy(0);
    Buy(2);
    Load();
    EXPECT_EQ(PlayerController::income, 3);
    EXPECT_EQ(PlayerController::fullHealth, 220);
    // The second price of the income series: the step bought before the reload still counts.
    EXPECT_EQ(PriceShown(0), 100);
    EXPECT_EQ(Label(2, 2), "LVL2");
}

// The starting price goes into the store under priceKey, so one purchase reaches the cap without
// buying along the whole series.
struct CapCase {
    const char* name;
    int upgrade;
    const char* priceKey;
    int price;
};

void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name << " at " << c.price; }

class PriceCap : public HeroShop, public ::testing::WithParamInterface<CapCase> {};

TEST_P(PriceCap, APriceThatWouldPassTheLargestIntStopsThere) {
    const CapCase& c = GetParam();
    Prefs::SetInt(c.priceKey, c.price);
    Prefs::SetInt("Money", kLargest);
    Load();
    // In the series listed above a price at least doubles from step to step, so the one after
    // 1'500'000'000 would be 3'000'000'000 or more, past the largest int of 2'147'483'647.
    Buy(c.upgrade);
    EXPECT_EQ(PriceShown(c.upgrade), kLargest);
    // The first purchase left 647'483'647. Adding the difference brings the balance to exactly the
    // largest int, which pays the capped price without overflowing the sum.
    UIManager::SetMoney(kLargest - UIManager::moneyAmount);
    Buy(c.upgrade);
    EXPECT_EQ(PriceShown(c.upgrade), kLargest) << "and stays there";
}

INSTANTIATE_TEST_SUITE_P(Upgrades, PriceCap,
                         ::testing::Values(CapCase{"speed", 1, "SpeedPrice", 1'500'000'000},
                                           CapCase{"health", 2, "HealthPrice", 1'500'000'000}),
                         PrintedName());

TEST(NiceNumber, StopsAtTheLargestIntFarAlongTheSeries) {
    // Three places make a decade (1, 2, 5), so place 27 is 10^9 and place 29 would be 5 x 10^9,
    // past the int range. Place 60 would be 10^20, too large even for 64 bits.
    EXPECT_EQ(GamePlay::NiceNumber(27), 1'000'000'000);
    EXPECT_EQ(GamePlay::NiceNumber(28), 2'000'000'000);
    EXPECT_EQ(GamePlay::NiceNumber(29), kLargest);
    EXPECT_EQ(GamePlay::NiceNumber(60), kLargest);
}

TEST_F(HeroShop, IncomeFarAlongTheSeriesIsPricedAtTheLargestInt) {
    Prefs::SetInt("Income", 40);
    Prefs::SetInt("Money", 100);
    Load();
    // Set after Load and read again by GetPrices, so this step costs just the 100 in hand, while
    // the price that follows it reflects the stored income of 40.
    Prefs::SetInt("IncomePrice", 100);
    hero().GetPrices();
    Buy(0);
    EXPECT_EQ(PriceShown(0), kLargest);
}

}  // namespace
