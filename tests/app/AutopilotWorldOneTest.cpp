// The whole first world played by the autopilot from a fresh store, as `holdout --headless
// --autoplay --seed 3` does, with the hostage pool checked along the way: no object holds two roles
// at once, and every unit that falls is back in the pool as a hostage once it has lain down.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/RunReport.h"
#include "content/GameScene.h"
#include "game/units/Builder.h"
#include "game/units/Hostage.h"
#include "game/units/Miner.h"
#include "game/units/Warrior.h"
#include "game/world/GamePlay.h"
#include "platform/Engine.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kCapSeconds = 1200.0;
// The pool is looked at every few frames: a fallen unit lies down for 4 s and a freed hostage waits
// 5 s more before it can be rescued, so nothing this test follows can be missed in between.
constexpr long kCheckEvery = 6;
// A fallen unit lies down this long before it is a hostage again; the margin covers the stride.
constexpr double kLieDownSeconds = 4.0 + 0.5;

template <class T>
bool Holds(const GameObject& object) {
    const T* role = object.GetComponent<T>();
    return role && role->enabled() && !role->destroyRequested();
}

int RolesHeld(const GameObject& object) {
    return int{Holds<Hostage>(object)} + int{Holds<Miner>(object)} + int{Holds<Builder>(object)} +
           int{Holds<Warrior>(object)};
}

int TotalFell(const RunReport& report) {
    return report.miners().fell + report.builders().fell + report.soldiers().fell;
}

bool InList(const std::vector<Ref<GameObject>>& list, const GameObject* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

class AutopilotWorldOne : public testing::Test {
protected:
    struct Fallen {
        Ref<GameObject> unit;
        double backBy = 0.0;
    };

    void SetUp() override {
        engine.input().SetBackend(&finger);
        ASSERT_EQ(GameScene::Register(engine.scenes(), std::string(HOLDOUT_ASSETS_DIR) + "/maps/default.json"), "");
        ASSERT_TRUE(engine.scenes().LoadNow(GameScene::kName));
    }

    // Every hostage object is one thing at a time.
    void CheckRoles() {
        const GameObject* parent = GamePlay::instance ? GamePlay::instance->hostageParent.get() : nullptr;
        ASSERT_NE(parent, nullptr);
        for (int i = 0; i < parent->childCount(); ++i) {
            const GameObject& object = *parent->GetChild(i);
            ASSERT_LE(RolesHeld(object), 1) << object.name() << " at " << engine.clock().time() << " s";
        }
    }

    // Units gone from their role's list since the last look fell; once lain down they must be
    // hostages again and in no list.
    void CheckFallen() {
        const double now = engine.clock().time();
        const GamePlay& game = *GamePlay::instance;
        const std::array<const std::vector<Ref<GameObject>>*, 3> lists{&game.miners, &game.builders, &game.soldiers};
        for (size_t role = 0; role < lists.size(); ++role) {
            for (const Ref<GameObject>& unit : seen[role]) {
                if (unit && !InList(*lists[role], unit.get())) fallen.push_back({unit, now + kLieDownSeconds});
            }
            seen[role] = *lists[role];
        }
        for (auto it = fallen.begin(); it != fallen.end();) {
            if (it->backBy > now) {
                ++it;
                continue;
            }
            const GameObject* unit = it->unit.get();
            ASSERT_NE(unit, nullptr) << "a fallen unit's object was destroyed";
            EXPECT_TRUE(Holds<Hostage>(*unit)) << unit->name() << " is not a hostage again at " << now << " s";
            EXPECT_EQ(RolesHeld(*unit), 1) << unit->name() << " at " << now << " s";
            for (const auto* list : lists) EXPECT_FALSE(InList(*list, unit)) << unit->name() << " at " << now << " s";
            ++returned;
            it = fallen.erase(it);
        }
    }

    Engine engine{EngineConfig{.dataDir = {}, .assetsDir = "assets", .seed = 3}};
    ScriptedInput finger;
    Autopilot autopilot{finger};
    RunReport report;
    std::array<std::vector<Ref<GameObject>>, 3> seen;
    std::vector<Fallen> fallen;
    int returned = 0;
};

TEST_F(AutopilotWorldOne, ReachesTheSecondWorldWithTheHostagePoolKeptStraight) {
    int fellBeforeMove = 0;
    size_t unitsBeforeMove = 0;
    for (long frame = 0; Prefs::GetInt("World", 0) < 1 && engine.clock().time() < kCapSeconds; ++frame) {
        fellBeforeMove = TotalFell(report);
        const GamePlay& game = *GamePlay::instance;
        unitsBeforeMove = game.miners.size() + game.builders.size() + game.soldiers.size();
        autopilot.Step();
        engine.Frame(kFrame);
        report.Observe(engine.clock().time());
        if (frame % kCheckEvery != 0) continue;
        ASSERT_NO_FATAL_FAILURE(CheckRoles());
        ASSERT_NO_FATAL_FAILURE(CheckFallen());
    }
    ASSERT_EQ(Prefs::GetInt("World", 0), 1) << "not reached in " << kCapSeconds << " s of game time:\n"
                                            << report.ToText();
    // The move ends every unit of the old world; the books must not call that falling in a fight.
    EXPECT_GT(unitsBeforeMove, 0u);
    EXPECT_EQ(TotalFell(report), fellBeforeMove);

    // Units ended by the move itself lie down in the new world: follow them back to the pool too.
    const double moved = engine.clock().time();
    for (long frame = 0; engine.clock().time() < moved + kLieDownSeconds + 0.2; ++frame) {
        autopilot.Step();
        engine.Frame(kFrame);
        report.Observe(engine.clock().time());
        if (frame % kCheckEvery != 0) continue;
        ASSERT_NO_FATAL_FAILURE(CheckRoles());
        ASSERT_NO_FATAL_FAILURE(CheckFallen());
    }
    EXPECT_TRUE(fallen.empty());
    EXPECT_GT(returned, 0) << "no unit went back to the pool, so the check above was never made";
    EXPECT_GT(report.miners().hired + report.builders().hired + report.soldiers().hired, 0);
    EXPECT_GT(report.structuresRaised(), 0);
    RecordProperty("worldOneAt", std::to_string(moved));
}

}  // namespace
