// What the player sees of the world: the pads still to pay and what they buy, and the coins lying
// ready on the ground (not gems, not those still jumping out, not those gone to the hero).

#include <gtest/gtest.h>

#include "content/PickupPrefab.h"
#include "game/shared/PlayerView.h"
#include "game/ui/UIManager.h"
#include "game/world/GamePlay.h"
#include "game/world/MoneyScript.h"
#include "game/world/ShopPlane.h"
#include "game/world/support/WorldScene.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "support/Printers.h"

namespace {

using Currency = PlayerView::Currency;
using Purchase = PlayerView::Purchase;

// Puts a PlayerView in front of a loaded world scene and checks the pads, balances and coins it
// reports. A test first calls LoadAndLook, whose callback adds the pads or pickups before the view
// is refreshed for the first time. Two of the tests then move the hero, run the game and ask the
// same view again with no further Refresh, so its answers have to follow the live game.
class PlayerViewTest : public WorldScene {
protected:
    PlayerView view;

    void LoadAndLook(Extra extra = {}) {
        Load(std::move(extra));
        ASSERT_TRUE(view.Playable());
        EXPECT_TRUE(view.Refresh());
    }
};

TEST_F(PlayerViewTest, PadsShowThePriceLeftItsCurrencyAndWhatItBuys) {
    LoadAndLook([](Scene& scene) {
        AddPad(scene, nullptr, "Tower", {5.0f, 0.0f, -20.0f}, 10, false, ShopPlane::Target::Tower);
        AddPad(scene, nullptr, "Paid", {8.0f, 0.0f, -20.0f}, 0, false, ShopPlane::Target::Tower);
        AddPad(scene, nullptr, "NextWorld", {-5.0f, 0.0f, -20.0f}, 3, true, ShopPlane::Target::World);
    });

    const std::vector<PlayerView::Pad> pads = view.Pads();
    // "Paid" costs 0 and is left out, so pads[1] is the pad that was added third.
    ASSERT_EQ(pads.size(), 2u) << "a pad without a price is not for sale";
    EXPECT_EQ(pads[0].position, glm::vec3(5.0f, 0.0f, -20.0f));
    EXPECT_EQ(pads[0].price, 10);
    EXPECT_EQ(pads[0].currency, Currency::Money);
    EXPECT_EQ(pads[0].buys, Purchase::Tower);
    EXPECT_EQ(pads[1].price, 3);
    EXPECT_EQ(pads[1].currency, Currency::Gems);
    EXPECT_EQ(pads[1].buys, Purchase::NewWorld);
    // LoadAndLook already had true from the first Refresh. With no new load in between the second
    // one returns false.
    EXPECT_FALSE(view.Refresh()) << "the same game";
}

TEST_F(PlayerViewTest, APadPaidInFullLeavesTheView) {
    // Stored before the load, so the game starts with exactly the price: 10 - 10 leaves 0.
    Prefs::SetInt("Money", 10);
    LoadAndLook([](Scene& scene) {
        AddPad(scene, nullptr, "Tower", {5.0f, 0.0f, -20.0f}, 10, false, ShopPlane::Target::Tower);
    });
    EXPECT_EQ(view.Balance(Currency::Money), 10);

    PutHero({5.0f, 0.0f, -20.0f});
    Run(2.0);

    EXPECT_EQ(view.Balance(Currency::Money), 0);
    EXPECT_TRUE(view.Pads().empty());
}

TEST_F(PlayerViewTest, OnlyReleasedMoneyOnTheGroundCountsAsCoins) {
    LoadAndLook([](Scene& scene) {
        // The checks below count on FindObjectsOfType giving the pickups back in this order.
        for (const auto kind : {PickupPrefab::Kind::Coin, PickupPrefab::Kind::Gem, PickupPrefab::Kind::Coin}) {
            PickupPrefab::Build(scene, nullptr, kind, {-30.0f, 0.2f, -30.0f}, true);
        }
    });
    std::vector<MoneyScript*> pickups = SceneManager::GetActiveScene().FindObjectsOfType<MoneyScript>();
    ASSERT_EQ(pickups.size(), 3u);
    pickups[0]->Release();  // the first coin and the gem lie ready; the last coin is still held
    pickups[1]->Release();

    const std::vector<PlayerView::Coin> coins = view.Coins();
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0].position, glm::vec3(-30.0f, 0.2f, -30.0f));
    EXPECT_EQ(coins[0].reach, 3.0f) << "the reach without the magnet";
    EXPECT_TRUE(coins[0].handle);
}

TEST_F(PlayerViewTest, ACoinThatFlewToTheHeroIsGoneAndItsHandleSaysSo) {
    LoadAndLook([](Scene& scene) {
        PickupPrefab::Build(scene, nullptr, PickupPrefab::Kind::Coin, {-30.0f, 0.2f, -30.0f}, true);
    });
    SceneManager::GetActiveScene().FindObjectOfType<MoneyScript>()->Release();
    ASSERT_EQ(view.Coins().size(), 1u);
    // Copied out of the temporary list, so that it can still be asked once the coin is gone.
    const PlayerView::Handle coin = view.Coins()[0].handle;

    // One unit from the coin along the ground, well within the plain reach of 3.
    PutHero({-30.0f, 0.0f, -29.0f});
    Run(1.0);

    EXPECT_EQ(UIManager::moneyAmount, 1);
    EXPECT_FALSE(coin);
    EXPECT_TRUE(view.Coins().empty());
}

}  // namespace
