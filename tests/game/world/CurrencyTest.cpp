// Gems and money on their way: the gem stack at the collect place and its hand-over to the hero,
// the flights into a pad, dropped coins, pickups flying to the hero, reward piles and the chest.

#include <gtest/gtest.h>

#include <string>

#include "content/PickupPrefab.h"
#include "content/Shapes.h"
#include "game/player/FixPosition.h"
#include "game/player/PlayerController.h"
#include "game/ui/PopUpScript.h"
#include "game/ui/UIManager.h"
#include "game/world/ChestReward.h"
#include "game/world/GamePlay.h"
#include "game/world/MoneyReward.h"
#include "game/world/MoneyScript.h"
#include "game/world/support/WorldScene.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/sdk/Haptics.h"
#include "support/Printers.h"

namespace {

// Looks at the direct children's own flags, so a child switched on under a hidden parent still
// counts.
int ActiveChildren(const GameObject& parent) {
    int active = 0;
    for (int i = 0; i < parent.childCount(); ++i) active += parent.GetChild(i)->activeSelf() ? 1 : 0;
    return active;
}

// A collectable pickup lying on the ground, not yet released.
MoneyScript& Pickup(Scene& scene, GameObject* parent, PickupPrefab::Kind kind, glm::vec3 at) {
    // The built prefab may already carry the script; it is reused then, so that the pickup does
    // not get a second one.
    GameObject* pickup = PickupPrefab::Build(scene, parent, kind, at, true);
    if (auto* script = pickup->GetComponent<MoneyScript>()) return *script;
    return *pickup->AddComponent<MoneyScript>();
}

// Three counts follow a gem and change at different moments: `plannedGems` when it is promised,
// `gemIndex` when it takes a slot, and `collectedCrystals` when it has landed. A hand-over lowers
// them together.
class GemStack : public WorldScene {
protected:
    GameObject& slot(int index) { return *gamePlay().orderedGemsParent->GetChild(index); }
    GameObject& collectPlace() { return *gamePlay().mineCollectPlace; }
    GameObject& crystals() { return *gamePlay().poolingCrystalsParent; }

    // A miner's gem lands in the stack from a few units away.
    void Deliver() {
        GameObject* carried = SceneManager::GetActiveScene().CreateObject("CarriedGem");
        carried->SetPosition(collectPlace().position() + glm::vec3(-4.0f, 1.0f, 0.0f));
        // Promised before it is delivered. SetGem leaves this count as it is: two deliveries and
        // one hand-over end at 1.
        ++gamePlay().plannedGems;
        gamePlay().SetGem(*carried);
    }
};

TEST_F(GemStack, AGemLandsInItsSlotAndCountsOnceItSits) {
    Load();
    GameObject& first = slot(0);
    // Read before the delivery, because the slot object itself is what flies: it jumps to the
    // carrier's place and travels back here.
    const glm::vec3 home = first.position();

    Deliver();
    EXPECT_TRUE(first.activeSelf());
    EXPECT_EQ(gamePlay().gemIndex, 1) << "the slot is taken at once";
    EXPECT_EQ(gamePlay().collectedCrystals, 0) << "still in the air";
    ASSERT_NE(first.GetComponent<FixPosition>(), nullptr);
    EXPECT_EQ(first.GetComponent<FixPosition>()->startPos, home);
    EXPECT_NE(first.position(), home) << "it starts where the miner stands";

    Run(0.35);
    EXPECT_EQ(gamePlay().collectedCrystals, 1);
    EXPECT_LT(glm::distance(first.position(), home), 1e-4f);
}

TEST_F(GemStack, HandOverStopsWhenNothingHasLanded) {
    Load();
    // Promised gems alone must not be handed out: with no slot filled, the hero at the collect
    // place gets nothing and the promise of 2 stays.
    gamePlay().plannedGems = 2;  // two miners on their way
    // The pulse counter is shared, so the test compares with the value before and does not expect
    // zero.
    const int pulses = Haptics::pulseCount();
    PutHero(collectPlace().position());
    Run(0.5);
    EXPECT_EQ(gamePlay().gemIndex, 0);
    EXPECT_EQ(gamePlay().plannedGems, 2);
    EXPECT_EQ(UIManager::gemAmount, 0);
    EXPECT_EQ(ActiveChildren(crystals()), 0);
    EXPECT_EQ(Haptics::pulseCount(), pulses);
}

// Traces one hand-over out of a stack of two: index, landed and planned counts each go from 2 to
// 1, slot 1 empties and one pooled crystal takes off. The balance follows only when that crystal
// arrives.
TEST_F(GemStack, TheHeroAtTheCollectPlaceGetsTheLastGemAfterItsFlight) {
    Load();
    Deliver();
    Deliver();
    Run(0.35);
    ASSERT_EQ(gamePlay().collectedCrystals, 2);

    PutHero(collectPlace().position() + glm::vec3(2.9f, 0.0f, 0.0f));
    // Long enough for one hand-over and too short for a second, which would empty slot 0 as well.
    Frames(4);  // one hand-over every 0.05 s
    EXPECT_EQ(gamePlay().gemIndex, 1);
    EXPECT_EQ(gamePlay().collectedCrystals, 1);
    EXPECT_EQ(gamePlay().plannedGems, 1);
    EXPECT_FALSE(slot(1).activeSelf()) << "the last filled slot goes first";
    EXPECT_TRUE(slot(0).activeSelf());
    EXPECT_EQ(ActiveChildren(crystals()), 1);
    EXPECT_EQ(UIManager::gemAmount, 0) << "credited only when the flight ends";

    // The hero leaves so that the second gem stays in the stack while the first finishes its
    // flight; the flight is credited even though he has gone.
    PutHero(WorldScene::kAway);
    Run(0.65);
    EXPECT_EQ(UIManager::gemAmount, 1);
    // The default of -1 tells a missing key from a stored amount.
    EXPECT_EQ(Prefs::GetInt("Gem", -1), 1);
    EXPECT_EQ(ActiveChildren(crystals()), 0);
    EXPECT_EQ(gamePlay().gemIndex, 1) << "out of reach the stack is kept";
}

class PadFlights : public WorldScene {
protected:
    GameObject* pad = nullptr;

    void LoadWithPad() {
        // The pad is made while the scene loads, so `pad` is null until this has run.
        Load([this](Scene& scene) { pad = Shapes::Empty(scene, "Pad", nullptr, {10.0f, 0.0f, -20.0f}); });
    }
};

TEST_F(PadFlights, AGemFliesIntoThePadAndGoesBackToThePool) {
    LoadWithPad();
    // The balance must be above zero for a gem to fly at all; it stays at 3 because PayGem only
    // shows the payment.
    UIManager::SetGem(3);
    GameObject& crystal = *gamePlay().poolingCrystalsParent->GetChild(0);
    const glm::vec3 home = crystal.position();

    gamePlay().PayGem(*pad);
    EXPECT_TRUE(crystal.activeSelf());
    EXPECT_EQ(gamePlay().poolingCrystalsIndex, 1);
    EXPECT_EQ(UIManager::gemAmount, 3) << "the flight does not pay";
    Run(0.5);
    EXPECT_LT(glm::distance(crystal.position(), pad->position()), 1.5f) << "on its way down into the pad";
    Run(0.3);
    EXPECT_FALSE(crystal.activeSelf());
    // Compared exactly, since the pooled crystal is put back at its place and does not merely come
    // near it. The next flight that uses it starts from a clean state.
    EXPECT_EQ(crystal.position(), home);
}

// With a balance of zero the call does nothing, and the pool's turn is not used up either.
TEST_F(PadFlights, NoGemFliesWithoutGems) {
    LoadWithPad();
    gamePlay().PayGem(*pad);
    EXPECT_EQ(gamePlay().poolingCrystalsIndex, 0);
    EXPECT_EQ(ActiveChildren(*gamePlay().poolingCrystalsParent), 0);
}

// After kPoolSize payments the index is back at 0, and the additional one reuses the first object
// and leaves it at 1. No frame runs in between, so the whole pool is still in flight. PayMoney,
// unlike PayGem, launches with a balance of zero.
TEST_F(PadFlights, ThePoolIsUsedInTurn) {
    LoadWithPad();
    for (int i = 0; i < WorldScene::kPoolSize + 1; ++i) gamePlay().PayMoney(*pad);
    EXPECT_EQ(gamePlay().poolingMoneysIndex, 1);
    EXPECT_EQ(ActiveChildren(*gamePlay().poolingMoneysParent), WorldScene::kPoolSize);
}

using DroppedMoney = WorldScene;

// The coin counts as grounded from its creation, before it has landed. It comes down one unit from
// `at`, measured on the ground, and `canMove` turns true only then.
TEST_F(DroppedMoney, ACoinJumpsOutAndWaitsForTheHero) {
    Load();
    const glm::vec3 at{-30.0f, 0.0f, -30.0f};
    GamePlay::CreateMoney(at);
    EXPECT_EQ(GamePlay::CountOfGroundedMoneys, 1);
    MoneyScript* coin = SceneManager::GetActiveScene().FindObjectOfType<MoneyScript>();
    ASSERT_NE(coin, nullptr);
    Frames(1);
    EXPECT_FALSE(coin->canMove);

    Run(0.65);
    EXPECT_TRUE(coin->canMove);
    const glm::vec3 landed = coin->gameObject().position();
    EXPECT_NEAR(landed.y, 0.2f, 1e-4f);
    EXPECT_NEAR(glm::distance(glm::vec2(landed.x, landed.z), glm::vec2(at.x, at.z)), 1.0f, 1e-3f);

    // 2.5 units is within the plain reach of 3, so no magnet is needed.
    PutHero(landed + glm::vec3(2.5f, 0.0f, 0.0f));
    Run(1.0);
    EXPECT_EQ(UIManager::moneyAmount, 1);
    EXPECT_EQ(GamePlay::CountOfGroundedMoneys, 0);
    EXPECT_EQ(SceneManager::GetActiveScene().FindObjectOfType<MoneyScript>(), nullptr) << "a collected coin is gone";
}

// The count starts at 0 after Load and no frame runs, so no coin is collected meanwhile: coin 49
// asks for nothing, coin 50 makes the first request and coin 51 the second.
TEST_F(DroppedMoney, TheFiftiethCoinOnTheGroundAsksForTheMagnet) {
    Load();
    PopUpScript& popUp = *PopUpScript::instance;
    for (int i = 0; i < 49; ++i) GamePlay::CreateMoney({-30.0f, 0.0f, -30.0f});
    EXPECT_EQ(popUp.requestedOffers, 0);
    GamePlay::CreateMoney({-30.0f, 0.0f, -30.0f});
    EXPECT_EQ(popUp.requestedOffers, 1);
    EXPECT_EQ(popUp.lastRequestedIndex, 0);
    // Every further coin asks again; the pop-up's own cool-down keeps the offer from reopening.
    GamePlay::CreateMoney({-30.0f, 0.0f, -30.0f});
    EXPECT_EQ(popUp.requestedOffers, 2);
}

struct ReachCase {
    float distance;
    bool flies;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay in the
// same namespace as the struct.
void PrintTo(const ReachCase& c, std::ostream* os) { *os << "distance " << c.distance; }

class PickupReach : public WorldScene, public ::testing::WithParamInterface<ReachCase> {};

// The limit is exclusive: 2.9 takes off, 3.0 does not.
TEST_P(PickupReach, WithoutTheMagnetOnlyBelowThree) {
    MoneyScript* pickup = nullptr;
    Load([&](Scene& scene) { pickup = &Pickup(scene, nullptr, PickupPrefab::Kind::Coin, {-30.0f, 0.2f, -30.0f}); });
    ASSERT_EQ(pickup->MoneyDistance(), 3);
    pickup->Release();
    // Moved along z because -30 + 3 is exact in float, so the 3.0 case sits on the limit itself
    // and not a rounding error beside it.
    PutHero(pickup->gameObject().position() + glm::vec3(0.0f, 0.0f, GetParam().distance));
    Frames(1);
    // `canMove` is true while a released pickup lies waiting and turns false again at take-off,
    // hence the negation.
    EXPECT_EQ(!pickup->canMove, GetParam().flies);
}

INSTANTIATE_TEST_SUITE_P(Distances, PickupReach,
                         ::testing::Values(ReachCase{2.9f, true}, ReachCase{3.0f, false}, ReachCase{5.0f, false}),
                         PrintedName());

// A released pickup out of reach lies still and is passed over frame after frame, until the hero
// comes within reach: then it takes off in that same frame, from as far as one that kept looking.
struct LyingCase {
    const char* name;
    glm::vec3 hero;  // from the pickup
    bool magnet;
    bool flies;
};

void PrintTo(const LyingCase& c, std::ostream* os) { *os << c.name; }

class LyingPickup : public WorldScene, public ::testing::WithParamInterface<LyingCase> {};

// A pickup out of reach switches itself off, so something else must wake it when the hero comes
// near. The single frame after PutHero checks that waking costs no delay.
TEST_P(LyingPickup, TakesOffOnceTheHeroIsWithinReach) {
    const LyingCase& c = GetParam();
    MoneyScript* pickup = nullptr;
    Load([&](Scene& scene) { pickup = &Pickup(scene, nullptr, PickupPrefab::Kind::Coin, {-29.9f, 0.2f, -30.0f}); });
    // Started before the release, so the pickup goes to rest with the wider reach already in
    // force.
    if (c.magnet) PlayerController::instance->StartMagnet();
    pickup->Release();
    Frames(2);
    // Has to be an ASSERT: a pickup that was still looking for the hero would take off by itself
    // and the case would prove nothing about waking.
    ASSERT_FALSE(pickup->isActiveAndEnabled()) << "lying out of reach, it is passed over";
    ASSERT_EQ(PlayerController::instance->hasMagnet(), c.magnet);

    PutHero(pickup->gameObject().position() + c.hero);
    Frames(1);
    EXPECT_EQ(!pickup->canMove, c.flies);
}

// The reach is 3 without the magnet and 6 with it, both exclusive. Five units away tells the two
// apart, and the diagonal case is sqrt(4.2² + 4.2²), about 5.94, just inside.
const LyingCase kLyingCases[] = {
    {"JustUnderThree", {2.9f, 0.0f, 0.0f}, false, true},
    {"AtThree", {0.0f, 0.0f, -3.0f}, false, false},
    {"FiveAwayWithoutTheMagnet", {-5.0f, 0.0f, 0.0f}, false, false},
    {"FiveAwayWithTheMagnet", {-5.0f, 0.0f, 0.0f}, true, true},
    {"TwoCellsOverWithTheMagnet", {5.9f, 0.0f, 0.0f}, true, true},
    {"DiagonallyWithTheMagnet", {4.2f, 0.0f, 4.2f}, true, true},
    {"AtSixWithTheMagnet", {0.0f, 0.0f, 6.0f}, true, false},
};

INSTANTIATE_TEST_SUITE_P(Reach, LyingPickup, ::testing::ValuesIn(kLyingCases), PrintedName());

using PickupFlight = WorldScene;

// Even with the hero standing on it for a second, a pickup that was not released neither flies nor
// is hung under him.
TEST_F(PickupFlight, AnUnreleasedPickupStays) {
    MoneyScript* pickup = nullptr;
    Load([&](Scene& scene) { pickup = &Pickup(scene, nullptr, PickupPrefab::Kind::Coin, {-30.0f, 0.2f, -30.0f}); });
    PutHero(pickup->gameObject().position());
    Run(1.0);
    EXPECT_EQ(UIManager::moneyAmount, 0);
    EXPECT_EQ(pickup->gameObject().parent(), nullptr);
}

TEST_F(PickupFlight, AGemPickupCreditsAGemAndLeavesTheCoinCountAlone) {
    MoneyScript* gem = nullptr;
    Load([&](Scene& scene) { gem = &Pickup(scene, nullptr, PickupPrefab::Kind::Gem, {-30.0f, 0.2f, -30.0f}); });
    // Set to a value above zero so that a wrongly counted gem would show as 4.
    GamePlay::CountOfGroundedMoneys = 5;
    // Held through a Ref because the pickup is destroyed on arrival: the Ref then tests false,
    // where a plain pointer would dangle.
    const Ref<GameObject> object(&gem->gameObject());
    gem->Release();
    PutHero(object->position() + glm::vec3(1.0f, 0.0f, 0.0f));
    // At 0.45 s the gem is already a child of the hero but has not arrived; by 0.8 s it is
    // credited and gone.
    Run(0.45);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->parent(), &hero()) << "the last leg is flown under the hero";
    Run(0.35);
    EXPECT_FALSE(object);
    EXPECT_EQ(UIManager::gemAmount, 1);
    EXPECT_EQ(UIManager::moneyAmount, 0);
    EXPECT_EQ(GamePlay::CountOfGroundedMoneys, 5);
}

class RewardPile : public WorldScene {
protected:
    GameObject* pile = nullptr;

    // The order of children matters here. "OtherPile" comes first, so the pile is child 1 and its
    // claim is stored under "Reward1"; inside the pile the pickups are child 1, behind
    // "PadHolder", and the sign is child 2.
    void LoadPile(PickupPrefab::Kind kind) {
        Load([this, kind](Scene& scene) {
            GameObject* piles = Shapes::Empty(scene, "Piles", nullptr);
            Shapes::Empty(scene, "OtherPile", piles);
            pile = Shapes::Empty(scene, "Pile", piles, {-30.0f, 0.0f, -30.0f});
            Shapes::Empty(scene, "PadHolder", pile);
            GameObject* heap = Shapes::Empty(scene, "Pickups", pile);
            for (int i = 0; i < 3; ++i) Pickup(scene, heap, kind, {0.3f * static_cast<float>(i), 0.2f, 0.0f});
            // One of the three is hidden, to show that a claim passes over inactive pickups.
            heap->GetChild(2)->SetActive(false);
            Shapes::Empty(scene, "Sign", pile);
            // Added last, when the children it works on are in place.
            pile->AddComponent<MoneyReward>();
        });
    }
    MoneyScript& pickup(int index) { return *pile->GetChild(1)->GetChild(index)->GetComponent<MoneyScript>(); }
};

TEST_F(RewardPile, AClaimReleasesTheActivePickupsOnce) {
    LoadPile(PickupPrefab::Kind::Coin);
    pile->GetComponent<MoneyReward>()->ClaimReward();
    EXPECT_TRUE(pickup(0).canMove);
    EXPECT_TRUE(pickup(1).canMove);
    EXPECT_FALSE(pickup(2).canMove) << "a hidden pickup stays";
    EXPECT_FALSE(pile->GetChild(2)->activeSelf());
    // The claim adds 120 for a coin pile, whatever the number of pickups let go, which is two
    // here.
    EXPECT_EQ(GamePlay::CountOfGroundedMoneys, 120);
    EXPECT_EQ(Prefs::GetInt("Reward1", 0), 1) << "the key is the pile's place among its siblings";

    Reload();
    // Passing true lets the search find inactive objects; the claimed pile is hidden and would be
    // missed otherwise.
    GameObject* again = SceneManager::GetActiveScene().FindByName("Pile", true);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->activeSelf()) << "a claimed pile is hidden in the next launch";
}

// The same claim on a gem pile releases the pickups but adds nothing to the count of coins.
TEST_F(RewardPile, AGemPileLeavesTheCoinCountAlone) {
    LoadPile(PickupPrefab::Kind::Gem);
    pile->GetComponent<MoneyReward>()->ClaimReward();
    EXPECT_TRUE(pickup(0).canMove);
    EXPECT_EQ(GamePlay::CountOfGroundedMoneys, 0);
}

// The ad break's chest on the HUD, its template holding four coins on the pickup path.
void AddChest(Scene& scene) {
    GameObject* templates = Shapes::Empty(scene, "ChestTemplates", nullptr);
    // Hidden so that the template's own coins stay out of play, and so that a plain search for
    // "Chest" finds the opened copy and not the template.
    templates->SetActive(false);
    GameObject* chestTemplate = Shapes::Empty(scene, "Chest", templates);
    GameObject* node = chestTemplate;
    // Walks down child 0, 0, 1, 0 and makes parts until the wanted index exists. Index 1 therefore
    // needs two parts, the first of them only filling the place.
    for (int index : {0, 0, 1, 0}) {
        while (node->childCount() <= index) Shapes::Empty(scene, "Part", node);
        node = node->GetChild(index);
    }
    // The lid takes child 0, which puts the pickups at child 1.
    Shapes::Empty(scene, "Lid", node);
    GameObject* heap = Shapes::Empty(scene, "Pickups", node);
    for (int i = 0; i < 4; ++i)
        Pickup(scene, heap, PickupPrefab::Kind::Coin, {0.2f * static_cast<float>(i), 0.2f, 0.0f});
    // The component goes on the HUD because the tests reach it through UIManager::uIManager.
    auto* chest = SceneManager::GetActiveScene().FindByName("HUD")->AddComponent<ChestReward>();
    chest->chestPrefab = chestTemplate;
}

TEST_F(PickupFlight, TheChestOpensInFrontOfTheHeroAndGoesAfterItsPickupsFly) {
    Load(AddChest);
    PutHero({-30.0f, 0.0f, -30.0f});
    UIManager::uIManager->GetComponent<ChestReward>()->OpenChest();

    Frames(1);
    GameObject* chest = SceneManager::GetActiveScene().FindByName("Chest");
    ASSERT_NE(chest, nullptr);
    EXPECT_NEAR(glm::distance(chest->position(), hero().position() + glm::vec3(0.0f, 0.0f, 2.0f)), 0.0f, 1e-4f);
    // Kept as a Ref so that the last check can see the chest destroyed.
    const Ref<GameObject> kept(chest);

    // After 1.0 s nothing has been released; after 2.5 s the four coins are credited and the chest
    // still stands; after 5.1 s it is gone.
    Run(1.0);
    EXPECT_EQ(UIManager::moneyAmount, 0) << "the pickups wait 1.5 s";
    Run(1.5);
    EXPECT_EQ(UIManager::moneyAmount, 4);
    EXPECT_TRUE(kept->activeSelf());
    Run(2.6);
    EXPECT_FALSE(kept) << "the chest is freed, so that breaks do not pile up hidden chests";
}

// The chest's coins count as lying on the ground from their release until they reach the hero or
// go with the hidden chest, as dropped coins do; the count no longer sinks below zero.
struct ChestCountCase {
    const char* name;
    bool heroLeaves;  // walks off before the chest releases its coins
    // How far the count rises above the 7 coins lying elsewhere.
    int countedAfterRelease;
    int credited;
};

void PrintTo(const ChestCountCase& c, std::ostream* os) { *os << c.name; }

class ChestCount : public WorldScene, public ::testing::WithParamInterface<ChestCountCase> {};

// The first check comes 1.6 s after opening, just past the release at 1.5 s, and expects 7 + 4 =
// 11 whether or not the hero stayed, as coins in flight still count. By 5.1 s the count must be
// back at 7, either because the coins were credited or because they went with the chest.
TEST_P(ChestCount, CountsTheChestsCoinsOnlyWhileTheyLie) {
    const ChestCountCase& c = GetParam();
    Load(AddChest);
    GamePlay::CountOfGroundedMoneys = 7;  // coins dropped elsewhere
    PutHero({-30.0f, 0.0f, -30.0f});
    UIManager::uIManager->GetComponent<ChestReward>()->OpenChest();
    Run(1.0);
    // He leaves half a second before the release, so the coins find no one within reach and none
    // is credited.
    if (c.heroLeaves) PutHero(WorldScene::kAway);
    Run(0.6);
    EXPECT_EQ(GamePlay::CountOfGroundedMoneys, 7 + c.countedAfterRelease);
    Run(3.5);
    EXPECT_EQ(UIManager::moneyAmount, c.credited);
    EXPECT_EQ(GamePlay::CountOfGroundedMoneys, 7) << "none of the chest's coins lies on the ground now";
}

// Both cases count four coins at release and differ only in what is credited, 4 or 0.
INSTANTIATE_TEST_SUITE_P(Chest, ChestCount,
                         ::testing::Values(ChestCountCase{"AllFlyToTheHero", false, 4, 4},
                                           ChestCountCase{"HiddenWithTheChest", true, 4, 0}),
                         PrintedName());

}  // namespace
