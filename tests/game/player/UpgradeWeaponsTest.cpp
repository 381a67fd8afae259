/*
 * Tests how weapons are selected, levelled up, unlocked and priced, on a real hero and weapon
 * panel. A test first writes the store, then calls Load, which builds the scene and runs the first
 * frame so that the rules pick up the stored values. It then presses the panel's buttons through
 * their click handlers and checks that the static damage and money, the store, the row labels and
 * the hero's models all agree. The last tests read the open panel through PlayerView, as the
 * autopilot does.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/FrameRootPrefab.h"
#include "content/HeroPrefab.h"
#include "content/HudPrefab.h"
#include "content/Shapes.h"
#include "content/SoundSynth.h"
#include "frame/OVManager.h"
#include "game/player/PlayerController.h"
#include "game/player/SoundManager.h"
#include "game/player/UpgradeWeapons.h"
#include "game/shared/PlayerView.h"
#include "game/shared/WeaponTable.h"
#include "game/ui/UIManager.h"
#include "game/world/GamePlay.h"
#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/Frames.h"
#include "support/Printers.h"

namespace {

constexpr int kWeapons = 6;
constexpr double kFrame = 1.0 / 60.0;

// The weapon rules on the real hero, the real weapon panel and the sound player: the registry
// carries the weapon upgrades, as in the game.
class UpgradeWeaponsTest : public ::testing::Test {
protected:
    // Set before any Load, so the scene runs on the scripted input from its first frame.
    UpgradeWeaponsTest() { engine.input().SetBackend(&input); }

    // Loads the scene on the store as the test left it, and runs the first frame (the starts).
    void Load() {
        engine.scenes().Register("Weapons", [this](Scene& scene) {
            FrameRootPrefab::Build(scene);
            hero_ = HeroPrefab::Build(scene, {}, glm::vec4(1.0f), 4);
            hud_ = HudPrefab::Build(scene, 1, 0);
            hud_.root->AddComponent<UIManager>()->resources = hud_.resources;
            GameObject* sounds = Shapes::Empty(scene, "SoundManager", nullptr);
            sounds->AddComponent<SoundManager>()->audioClips = SoundSynth::Effects();

            GameObject* registry = Shapes::Empty(scene, "GamePlay", nullptr);
            // The registry gets the hero's own model parent, so the models that the rules switch
            // on and off are the same ones that Model returns.
            registry->AddComponent<GamePlay>()->weaponsParent = hero_.weaponsParent;
            auto* weapons = registry->AddComponent<UpgradeWeapons>();
            weapons->weaponsParentUI = hud_.weaponRows;
            weapons->upgradePay = HudPrefab::kUpgradePay;
            weapons->upgradeFree = HudPrefab::kUpgradeFree;
            weapons_ = weapons;
        });
        ASSERT_TRUE(engine.scenes().LoadNow("Weapons"));
        engine.Frame(kFrame);
    }

    // Past the loading cover, so that the hero's animator moves.
    void PassLoading() {
        StepWhileFrozen(engine, 600, kFrame);
        engine.Frame(kFrame);
    }

    // Opens the panel as its pad does, past the tutorial.
    void OpenPanel() {
        // Needs Load first, for the UIManager instance. The panel references and the permission
        // flag are filled in by hand and must be in place before the click is handled.
        UIManager& ui = *UIManager::uIManager;
        ui.settingsPanel = hud_.panels;
        ui.weaponShop = hud_.weaponShop;
        ui.canOpenWeaponUpgrade = true;
        ui.ClickWeaponUpgrade();
    }

    GameObject& Row(int i) const { return *hud_.weaponRows->GetChild(i); }
    // The children of a row have fixed places: 0 is the select button, 1 the marker of the
    // selected weapon, 2 the paid upgrade button with its price label as first child, 3 the free
    // upgrade button, 4 the lock and 5 the level text.
    GameObject& Part(int row, int child) const { return *Row(row).GetChild(child); }
    // Invokes the handler directly, so it works with the panel closed and with a lock over the
    // row.
    void Press(int row, int child) const { Part(row, child).GetComponent<Button>()->onClick.Invoke(); }
    std::string PriceLabel(int row) const { return Part(row, 2).GetChild(0)->GetComponent<Text>()->text; }
    std::string LevelLabel(int row) const { return Part(row, 5).GetComponent<Text>()->text; }
    // The lock is an object laid on the row, so the row is open when that object is inactive.
    bool Unlocked(int row) const { return !Part(row, 4).activeSelf(); }
    bool Marked(int row) const { return Part(row, 1).activeSelf(); }
    GameObject& Model(int i) const { return *hero_.weaponsParent->GetChild(i); }
    bool SoundPlaying(int index) const {
        return SoundManager::instance->audioSource[static_cast<size_t>(index)]->isPlaying();
    }

    // The selected weapon shows everywhere it should: model, muzzle, marker and store.
    void ExpectSelected(int weapon) const {
        EXPECT_EQ(UpgradeWeapons::weaponIndex, weapon);
        EXPECT_EQ(Prefs::GetInt("Weapon", 0), weapon);
        EXPECT_EQ(weapons_->curentWeapon.get(), &Model(weapon));
        EXPECT_EQ(PlayerController::instance->bulletPosition.get(), Model(weapon).GetChild(0));
        // Goes through every weapon, so a model or marker left on from the previous selection is
        // caught as well.
        for (int i = 0; i < kWeapons; ++i) {
            EXPECT_EQ(Model(i).activeSelf(), i == weapon) << "model " << i;
            EXPECT_EQ(Marked(i), i == weapon) << "marker of row " << i;
        }
    }

    // Declared before the engine on purpose: members are destroyed in reverse order, so the input
    // backend outlives the engine that holds a pointer to it.
    ScriptedInput input;
    Engine engine;
    HeroPrefab::Parts hero_;
    HudPrefab::Parts hud_;
    Ref<UpgradeWeapons> weapons_;
};

TEST_F(UpgradeWeaponsTest, FirstStartSelectsTheFirstWeaponAtLevelOne) {
    Load();

    ExpectSelected(0);
    EXPECT_EQ(PlayerController::damage, 35);
    EXPECT_EQ(weapons_->damageOfWeapons, (std::array<int, 6>{35, 25, 35, 70, 65, 50}));
    // Each weapon starts one place further along the same price series, so weapon 1 at level 1
    // costs what weapon 0 costs at level 2.
    EXPECT_EQ(weapons_->upgradePrices, (std::array<int, 6>{20, 50, 100, 200, 500, 1000}));
    const std::array<const char*, kWeapons> prices = {"20", "50", "100", "200", "500", "1000"};
    for (int i = 0; i < kWeapons; ++i) {
        EXPECT_EQ(PriceLabel(i), prices[static_cast<size_t>(i)]) << "row " << i;
        EXPECT_EQ(LevelLabel(i), "LVL1") << "row " << i;
        EXPECT_EQ(Unlocked(i), i == 0) << "row " << i;
        EXPECT_EQ(Part(i, 2).GetComponent<Image>()->sprite, HudPrefab::kUpgradePay);
        EXPECT_EQ(Part(i, 3).GetComponent<Image>()->sprite, HudPrefab::kUpgradeFree);
    }
}

TEST_F(UpgradeWeaponsTest, TheHeroTakesThePoseOfTheStoredWeapon) {
    Prefs::SetInt("Weapon", 3);
    Load();
    PassLoading();

    ExpectSelected(3);
    // Weapons count from 0 and the pose states from 1, so weapon 3 stands in Idle4.
    EXPECT_EQ(PlayerController::instance->handAnim->currentStateName(), "Idle4");
}

TEST_F(UpgradeWeaponsTest, SelectingAWeaponMovesTheMarkerPlaysItsSoundAndSetsItsDamage) {
    Prefs::SetInt("SoundActive", 0);  // the player switched the sounds on
    Prefs::SetInt("Weapon5", 3);
    Load();
    engine.Frame(0.5);  // the start-up sounds end

    Press(5, 0);

    ExpectSelected(5);
    // Weapon 5 has a base of 50 and gains 10 a level, so the stored level 3 gives 50 + 2 x 10 =
    // 70.
    EXPECT_EQ(PlayerController::damage, 70);
    // The weapon sounds start at index 6, so weapon 5 plays sound 11.
    EXPECT_TRUE(SoundPlaying(5 + 6));
    EXPECT_TRUE(SoundPlaying(14));
    // Sound 6 belongs to weapon 0, the one selected at the start, and must not play for the new
    // choice.
    EXPECT_FALSE(SoundPlaying(6));
}

struct Purchase {
    int money;
    bool bought;
};

void PrintTo(const Purchase& c, std::ostream* os) { *os << "money " << c.money; }

class UpgradeWeaponsPurchaseTest : public UpgradeWeaponsTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(UpgradeWeaponsPurchaseTest, ALevelOfTheSecondWeaponCostsFifty) {
    const Purchase purchase = GetParam();
    Prefs::SetInt("Money", purchase.money);
    Load();

    Press(1, 2);

    if (purchase.bought) {
        EXPECT_EQ(UIManager::moneyAmount, purchase.money - 50);
        EXPECT_EQ(Prefs::GetInt("Money", 0), purchase.money - 50);
        EXPECT_EQ(Prefs::GetInt("Weapon1", 1), 2);
        // Buying a level also selects the weapon: the damage goes from weapon 0's 35 to weapon 1's
        // 25 + 5 = 30.
        EXPECT_EQ(PlayerController::damage, 30);
        EXPECT_EQ(weapons_->upgradePrices[1], 100);
        EXPECT_EQ(PriceLabel(1), "100");
        EXPECT_EQ(LevelLabel(1), "LVL2");
        ExpectSelected(1);
    } else {
        EXPECT_EQ(UIManager::moneyAmount, purchase.money);
        // Checks for the key itself, because reading it with a default of 1 could not tell a
        // refused purchase from a stored level 1.
        EXPECT_FALSE(Prefs::HasKey("Weapon1"));
        EXPECT_EQ(PlayerController::damage, 35);
        EXPECT_EQ(PriceLabel(1), "50");
        ExpectSelected(0);
    }
    // The other weapons keep their prices.
    EXPECT_EQ(PriceLabel(0), "20");
    EXPECT_EQ(PriceLabel(2), "100");
}

// The cases sit around the price of 50: the exact amount buys and leaves 0, one more leaves 1, and
// one less or nothing at all is refused.
INSTANTIATE_TEST_SUITE_P(Money, UpgradeWeaponsPurchaseTest,
                         ::testing::Values(Purchase{50, true}, Purchase{51, true}, Purchase{49, false},
                                           Purchase{0, false}),
                         PrintedName());

TEST_F(UpgradeWeaponsTest, TwoPurchasesMoveAWeaponTwoPlacesAlongTheSeries) {
    // The first purchase costs 20 and the second 50, so the money runs out exactly and a wrong
    // second price would show.
    Prefs::SetInt("Money", 20 + 50);
    Load();

    Press(0, 2);
    Press(0, 2);

    EXPECT_EQ(UIManager::moneyAmount, 0);
    EXPECT_EQ(LevelLabel(0), "LVL3");
    EXPECT_EQ(PriceLabel(0), "100");
    // Two levels above the base: 35 + 2 x 7 = 49.
    EXPECT_EQ(PlayerController::damage, 49);
}

TEST_F(UpgradeWeaponsTest, AFreeLevelNeedsAGrantedReward) {
    // No rewarded video is ever ready in the ad service yet, so the answer is always "not granted".
    Load();

    Press(0, 3);

    EXPECT_FALSE(Prefs::HasKey("Weapon0"));
    EXPECT_EQ(LevelLabel(0), "LVL1");
    EXPECT_EQ(PriceLabel(0), "20");
    EXPECT_EQ(PlayerController::damage, 35);
    ExpectSelected(0);
}

// World n opens n + 1 rows, up to the six there are: world 2 opens rows 0 to 2, and world 7 still
// opens six.
struct Unlock {
    int world;
    int unlockedRows;
};

void PrintTo(const Unlock& c, std::ostream* os) { *os << "world " << c.world; }

class UpgradeWeaponsUnlockTest : public UpgradeWeaponsTest, public ::testing::WithParamInterface<Unlock> {};

TEST_P(UpgradeWeaponsUnlockTest, EachWorldReachedUnlocksOneMoreWeapon) {
    Prefs::SetInt("World", GetParam().world);
    Load();

    for (int i = 0; i < kWeapons; ++i) EXPECT_EQ(Unlocked(i), i < GetParam().unlockedRows) << "row " << i;
}

// Worlds past the last weapon unlock them all and ask for no row that is not there.
INSTANTIATE_TEST_SUITE_P(Worlds, UpgradeWeaponsUnlockTest,
                         ::testing::Values(Unlock{0, 1}, Unlock{2, 3}, Unlock{5, 6}, Unlock{7, 6}), PrintedName());

TEST_F(UpgradeWeaponsTest, OpeningTheNextWorldUnlocksItsWeaponAtOnce) {
    Load();
    Prefs::SetInt("World", 1);

    // The new world is only in the store so far. This call brings the locks up to date without
    // loading the scene again.
    weapons_->SetOpenWeapons();

    EXPECT_TRUE(Unlocked(1));
    EXPECT_FALSE(Unlocked(2));
}

// The panel grows in past its size and settles back: a tap before it has settled misses its button.
TEST_F(UpgradeWeaponsTest, ThePanelIsOpeningUntilItHasSettledAtItsSize) {
    Prefs::SetInt("Tutorial", 9);
    Load();
    OpenPanel();
    const PlayerView view;
    bool overshot = false;
    // 60 frames make one second, which must be long enough for the panel to pass its full size and
    // settle back.
    for (int frame = 0; frame < 60; ++frame) {
        engine.Frame(kFrame);
        const float scale = hud_.weaponShop->localScale().x;
        if (scale > 1.0f) {
            overshot = true;
            EXPECT_TRUE(view.Opening()) << "at scale " << scale;
        }
    }
    // Without an overshoot the check inside the loop would never have run, and the test would pass
    // without proving anything.
    EXPECT_TRUE(overshot);
    EXPECT_FALSE(view.Opening());
}

// What the autopilot reads off the open panel to choose a weapon: a row under a lock is not for
// it, and the level, price and damage must be those the rules go by.
TEST_F(UpgradeWeaponsTest, TheOpenPanelShowsItsUnlockedRowsWithTheirLevelsPricesAndDamage) {
    Prefs::SetInt("World", 2);
    Prefs::SetInt("Tutorial", 9);
    Prefs::SetInt("Weapon", 1);
    Prefs::SetInt("Weapon1", 3);
    Load();
    OpenPanel();
    const PlayerView view;
    ASSERT_EQ(view.Covering(), PlayerView::Overlay::WeaponShop);

    const std::vector<PlayerView::WeaponRow> rows = view.WeaponRows();
    // An assertion that stops the test, since the loop below uses the row index on an array of
    // three.
    ASSERT_EQ(rows.size(), 3u) << "the weapons of worlds 3 to 5 are locked";
    struct Shown {
        int level, price, damage, nextDamage;
        bool selected;
    };
    // Row 1 is at level 3: its price has moved from 50 past 100 to 200, and its damage is 25 + 2 x
    // 5 = 35, with 40 next. Rows 0 and 2 are at level 1 with a base of 35, so their next damage is
    // 35 + 7 = 42.
    const std::array<Shown, 3> expected{{{1, 20, 35, 42, false}, {3, 200, 35, 40, true}, {1, 100, 35, 42, false}}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("weapon " + std::to_string(i));
        EXPECT_EQ(rows[i].weapon, static_cast<int>(i));
        EXPECT_EQ(rows[i].level, expected[i].level);
        EXPECT_EQ(rows[i].upgrade.price, expected[i].price);
        EXPECT_EQ(rows[i].damage, expected[i].damage);
        EXPECT_EQ(rows[i].nextDamage, expected[i].nextDamage);
        EXPECT_EQ(rows[i].selected, expected[i].selected);
    }
    EXPECT_EQ(rows[1].damage, PlayerController::damage) << "the weapon in hand";
}

TEST_F(UpgradeWeaponsTest, TheSelectionAndTheFirstWeaponsLevelAreSeparateKeys) {
    // "Weapon" alone holds the selected index, while "Weapon" followed by a number holds that
    // weapon's level. The values 4 and 3 differ, so a mix-up of the two keys would show in the
    // checks below.
    Prefs::SetInt("Weapon", 4);
    Prefs::SetInt("Weapon0", 3);
    Load();

    ExpectSelected(4);
    EXPECT_EQ(PlayerController::damage, 65);  // weapon 4 at level 1
    EXPECT_EQ(LevelLabel(0), "LVL3");
    // Level 3 of weapon 0 is two places along its series: 20, 50, then 100.
    EXPECT_EQ(PriceLabel(0), "100");
    EXPECT_EQ(LevelLabel(4), "LVL1");
}

// The expected damage is base + (level - 1) x base / 5. For weapon 3 at level 6 that is 70 + 5 x
// 14 = 140, so level 6 always doubles the base.
struct DamageCase {
    int weapon;
    int level;
    int damage;
};

// Looks the name up in the weapon table, so the case's weapon must be a valid index there.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << WeaponTable::kWeapons[static_cast<size_t>(c.weapon)].name << ", level " << c.level;
}

class UpgradeWeaponsDamageTest : public UpgradeWeaponsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(UpgradeWeaponsDamageTest, EachLevelAddsAFifthOfTheBaseRoundedDown) {
    const DamageCase c = GetParam();
    // Both keys are needed: the hero's damage is that of the selected weapon, so a level stored
    // for another weapon would not show in it.
    Prefs::SetInt("Weapon", c.weapon);
    Prefs::SetInt("Weapon" + std::to_string(c.weapon), c.level);
    Load();

    EXPECT_EQ(PlayerController::damage, c.damage);
}

INSTANTIATE_TEST_SUITE_P(Table, UpgradeWeaponsDamageTest,
                         ::testing::Values(DamageCase{0, 1, 35}, DamageCase{0, 2, 42}, DamageCase{0, 3, 49},
                                           DamageCase{0, 6, 70}, DamageCase{1, 1, 25}, DamageCase{1, 2, 30},
                                           DamageCase{1, 3, 35}, DamageCase{1, 6, 50}, DamageCase{2, 1, 35},
                                           DamageCase{2, 2, 42}, DamageCase{2, 3, 49}, DamageCase{2, 6, 70},
                                           DamageCase{3, 1, 70}, DamageCase{3, 2, 84}, DamageCase{3, 3, 98},
                                           DamageCase{3, 6, 140}, DamageCase{4, 1, 65}, DamageCase{4, 2, 78},
                                           DamageCase{4, 3, 91}, DamageCase{4, 6, 130}, DamageCase{5, 1, 50},
                                           DamageCase{5, 2, 60}, DamageCase{5, 3, 70}, DamageCase{5, 6, 100}),
                         PrintedName());

}  // namespace
