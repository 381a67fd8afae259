// Every hired unit (miner, builder, soldier) falls and comes back by one rule: it leaves its roster
// and counter, lies fallen for 4 s, turns back into a hidden hostage with its gear put away and a
// clean animator, and the spawner places a hostage 5 s after that. And each starts with the health
// its world gives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/units/Builder.h"
#include "game/units/Hostage.h"
#include "game/units/Miner.h"
#include "game/units/Warrior.h"
#include "game/units/support/HostageScene.h"
#include "game/world/GamePlay.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "support/Printers.h"

namespace {

enum class Kind { Miner, Builder, Soldier };

constexpr glm::vec3 kPost{40.0f, 0.0f, 40.0f};  // far from the hero and the spawn places
constexpr int kUnitHostage = 1;

class HiredUnits : public HostageScene {
protected:
    void SetUp() override { Prefs::SetInt("Tutorial", 10); }

    // Hostage `kUnitHostage` made a unit of `kind` at `kPost`, as a hiring pad makes it; the
    // spawner has nothing pending and nothing placed.
    HiredUnit& Hire(Kind kind) {
        Load();
        QuietSpawner();
        GameObject& self = hostage(kUnitHostage);
        self.SetPosition(kPost);
        self.SetActive(true);
        Hostage* waiting = HostageOf(kUnitHostage);
        waiting->SetEnabled(false);
        Destroy(waiting);
        switch (kind) {
            case Kind::Miner:
                return *self.AddComponent<Miner>();
            case Kind::Builder:
                return *self.AddComponent<Builder>();
            case Kind::Soldier:
                return *self.AddComponent<Warrior>();
        }
        return *self.AddComponent<Warrior>();
    }

    const std::vector<Ref<GameObject>>& Roster(Kind kind) const {
        switch (kind) {
            case Kind::Miner:
                return game().miners;
            case Kind::Builder:
                return game().builders;
            case Kind::Soldier:
                return game().soldiers;
        }
        return game().soldiers;
    }

    static const Text& Counter(Kind kind) {
        switch (kind) {
            case Kind::Miner:
                return *GamePlay::minerText;
            case Kind::Builder:
                return *GamePlay::builderText;
            case Kind::Soldier:
                return *GamePlay::soldierText;
        }
        return *GamePlay::soldierText;
    }
};

struct FallCase {
    const char* name;
    Kind kind;
    const char* roleFlag;  // the animator flag the unit plays by
};

void PrintTo(const FallCase& c, std::ostream* out) { *out << c.name; }

class UnitFall : public HiredUnits, public ::testing::WithParamInterface<FallCase> {};

TEST_P(UnitFall, LiesFourSecondsThenTurnsHostageAndASpawnFollowsFiveSecondsLater) {
    const FallCase& c = GetParam();
    HiredUnit& unit = Hire(c.kind);
    GameObject& self = unit.gameObject();
    Step();
    ASSERT_TRUE(unit.isAlive);
    ASSERT_EQ(Roster(c.kind).size(), 1u);
    ASSERT_NE(unit.anim, nullptr);
    ASSERT_NE(unit.healthBar, nullptr);
    ASSERT_NE(unit.helmet, nullptr);
    EXPECT_TRUE(unit.anim->GetBool(c.roleFlag));

    unit.ReceiveDamage(unit.health);
    EXPECT_FALSE(unit.isAlive);
    EXPECT_TRUE(Roster(c.kind).empty());
    EXPECT_EQ(Counter(c.kind).text, "0/3");
    EXPECT_FALSE(unit.healthBar->activeSelf());
    EXPECT_TRUE(unit.anim->GetBool("Die"));
    Animator& animator = *unit.anim;
    const Ref<GameObject> helmet = unit.helmet;

    Run(3.9f);
    ASSERT_TRUE(self.activeSelf()) << "still lying fallen";
    Run(0.2f);
    EXPECT_FALSE(self.activeSelf());
    EXPECT_EQ(self.GetComponent<HiredUnit>(), nullptr);
    EXPECT_EQ(self.GetComponent<Rigidbody>(), nullptr);
    ASSERT_NE(HostageOf(kUnitHostage), nullptr);
    EXPECT_FALSE(HostageOf(kUnitHostage)->isRescued);
    EXPECT_FALSE(helmet->activeSelf());
    for (const char* flag : {"Miner", "Builder", "Warrior", "Walk", "Work", "Carry", "Die", "Idle"}) {
        EXPECT_FALSE(animator.GetBool(flag)) << flag;
    }

    // The spawner's one placement comes 5 s after the unit became a hostage again.
    Run(4.8f);
    EXPECT_EQ(ActiveHostages(), 0);
    Run(0.2f);
    EXPECT_EQ(ActiveHostages(), 1);
    Run(6.0f);
    EXPECT_EQ(ActiveHostages(), 1) << "one fall asks for one hostage";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UnitFall,
                         ::testing::Values(FallCase{"Miner", Kind::Miner, "Miner"},
                                           FallCase{"Builder", Kind::Builder, "Builder"},
                                           FallCase{"Soldier", Kind::Soldier, "Warrior"}),
                         [](const ::testing::TestParamInfo<FallCase>& test) { return std::string(test.param.name); });

struct HealthCase {
    const char* name;
    Kind kind;
    int world;
    int health;
};

void PrintTo(const HealthCase& c, std::ostream* out) { *out << c.name << " in world " << c.world; }

class UnitHealth : public HiredUnits, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(UnitHealth, StartsWithTheHealthOfItsWorld) {
    const HealthCase& c = GetParam();
    Prefs::SetInt("World", c.world);
    HiredUnit& unit = Hire(c.kind);
    EXPECT_EQ(unit.health, c.health);
    EXPECT_EQ(unit.fullHealth, c.health);
}

INSTANTIATE_TEST_SUITE_P(Worlds, UnitHealth,
                         ::testing::Values(HealthCase{"MinerFirstWorld", Kind::Miner, 0, 200},
                                           HealthCase{"MinerFourthWorld", Kind::Miner, 3, 350},
                                           HealthCase{"BuilderFirstWorld", Kind::Builder, 0, 200},
                                           HealthCase{"BuilderFourthWorld", Kind::Builder, 3, 350},
                                           HealthCase{"SoldierFourthWorld", Kind::Soldier, 3, 280}),
                         [](const ::testing::TestParamInfo<HealthCase>& test) { return std::string(test.param.name); });

}  // namespace
