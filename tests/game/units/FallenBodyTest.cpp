// Every body that fights takes blows by one rule: once it has fallen, a late blow changes nothing,
// neither its health nor its dead colour.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/ZombiePrefab.h"
#include "game/enemies/Enemy.h"
#include "game/player/PlayerController.h"
#include "game/shared/ChildPaths.h"
#include "game/units/Builder.h"
#include "game/units/Miner.h"
#include "game/units/Warrior.h"
#include "game/units/support/BaseScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

enum class Kind { Hero, Miner, Builder, Soldier, Zombie };

struct FallenCase {
    const char* name;
    Kind kind;
};

void PrintTo(const FallenCase& c, std::ostream* out) { *out << c.name; }

// One fighter of the case's kind, with what the test needs of it.
struct Fighter {
    // The fighters share no single type here, and the zombie's blow takes an extra argument, so
    // each case wraps its own calls in these two functions. They hold plain pointers and are valid
    // only while the fighter's component lives.
    std::function<void(int)> blow;
    std::function<int()> health;
    GameObject* body = nullptr;
};

class FallenBody : public BaseScene, public ::testing::WithParamInterface<FallenCase> {
protected:
    static constexpr glm::vec2 kUnitAt{20.0f, 20.0f};  // away from the zombie's spawn by the base

    // Call this after `Load`, since the hero, the hostages and the zombie exist only from then on.
    Fighter Make(Kind kind) {
        switch (kind) {
            case Kind::Hero: {
                auto* hero = PlayerController::instance.get();
                return {[hero](int damage) { hero->ReceiveDamage(damage); }, [hero] { return hero->health; },
                        ChildPaths::kHeroBody.From(hero->gameObject())};
            }
            case Kind::Miner:
                return Hired(TakeHostage(kUnitAt).AddComponent<Miner>());
            case Kind::Builder:
                return Hired(TakeHostage(kUnitAt).AddComponent<Builder>());
            case Kind::Soldier:
                return Hired(TakeHostage(kUnitAt).AddComponent<Warrior>());
            case Kind::Zombie: {
                zombie->SetActive(true);
                auto* enemy = zombie->GetComponent<Enemy>();
                // The zombie is activated and brought to life before its health is read, as the
                // felling blow is measured from that health.
                enemy->Reincarnate();
                return {[enemy](int damage) { enemy->ReceiveDamage(damage, nullptr); },
                        [enemy] { return enemy->health; }, ChildPaths::kZombieBody.From(*zombie)};
            }
        }
        // A kind outside the switch yields an empty fighter, whose null body stops the test before
        // the empty functions are called.
        return {};
    }

    template <class Unit>
    static Fighter Hired(Unit* unit) {
        // One template serves miner, builder and soldier, because all three take a blow and keep
        // their health in the same way.
        return {[unit](int damage) { unit->ReceiveDamage(damage); }, [unit] { return unit->health; },
                ChildPaths::kUnitBody.From(unit->gameObject())};
    }

    static glm::vec4 Colour(const GameObject& body) {
        return body.GetComponent<MeshRenderer>()->material().GetColor(Material::kBaseColor);
    }

    GameObject* zombie = nullptr;
};

TEST_P(FallenBody, ALateBlowLeavesTheDeadColourAndTheHealth) {
    // The hook has to be set before `Load`, which runs it while building the scene; `zombie` is
    // null until then.
    extra = [this](Scene& scene) { zombie = ZombiePrefab::Build(scene, scene.CreateObject("Zombies"), 0, {}); };
    Load();
    const Fighter fighter = Make(GetParam().kind);
    ASSERT_NE(fighter.body, nullptr);

    // One more than the current health fells any kind, whatever health it starts with.
    fighter.blow(fighter.health() + 1);
    ASSERT_EQ(Colour(*fighter.body), kPalette[0]) << "the felling blow leaves the dead colour";
    // The health is recorded, not assumed to be 0, so the test holds whether or not a kind lets it
    // fall below zero.
    const int fallenHealth = fighter.health();

    fighter.blow(10);
    Frames(10);  // past the flash
    // Were the late blow to start a flash, its end would put back the living colour. Ten frames
    // outlast the flash, so that would show here.
    EXPECT_EQ(Colour(*fighter.body), kPalette[0]);
    EXPECT_EQ(fighter.health(), fallenHealth);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FallenBody,
                         ::testing::Values(FallenCase{"Hero", Kind::Hero}, FallenCase{"Miner", Kind::Miner},
                                           FallenCase{"Builder", Kind::Builder}, FallenCase{"Soldier", Kind::Soldier},
                                           FallenCase{"Zombie", Kind::Zombie}),
                         [](const ::testing::TestParamInfo<FallenCase>& test) { return test.param.name; });

}  // namespace
