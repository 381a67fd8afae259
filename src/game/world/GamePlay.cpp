/*
 * Holds the state of the world being played and moves gems and coins between miners, stack, hero
 * and pads. Awake claims the shared instance and resolves the stored world through GetWorld;
 * SetWorld ends the units there, stores the new index and runs GetWorld again. Target searches
 * narrow a zombie's own minDistance and aim, with structure positions cached for one fixed step.
 * SetGem fills the stack slots in order and Update empties them through GetGem while the hero
 * stands near, both working on gemIndex and collectedCrystals. Flights borrow objects from child
 * pools and hide them when their tweens end.
 */
#include "game/world/GamePlay.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "frame/ABTestingManager.h"
#include "frame/OVManager.h"
#include "game/enemies/Enemy.h"
#include "game/player/FixPosition.h"
#include "game/player/PlayerController.h"
#include "game/player/SoundManager.h"
#include "game/shared/CappedPrice.h"
#include "game/shared/Layers.h"
#include "game/shared/Sounds.h"
#include "game/shared/Steering.h"
#include "game/shared/StoredKeys.h"
#include "game/ui/GameTexts.h"
#include "game/ui/Notices.h"
#include "game/ui/PopUpScript.h"
#include "game/ui/UIManager.h"
#include "game/units/Builder.h"
#include "game/units/Building.h"
#include "game/units/Door.h"
#include "game/units/Miner.h"
#include "game/units/Warrior.h"
#include "game/world/MoneyScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sdk/Haptics.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

constexpr glm::vec3 kFogOffset{0.0f, 0.0f, 18.0f};
constexpr float kCollectReach = 3.0f;
constexpr float kHandOverInterval = 0.05f;

/// The object at a path of child indices below `group`; null (and a warning) when the scene lacks it.
GameObject* ContentAt(const Ref<GameObject>& group, std::initializer_list<int> path) {
    GameObject* object = group ? group->GetChildAt(path) : nullptr;
    if (!object) spdlog::warn("world content is missing below '{}'", group ? group->name() : "an unset group");
    return object;
}

Text* LabelAt(const Ref<GameObject>& group, std::initializer_list<int> path) {
    GameObject* holder = ContentAt(group, path);
    return holder ? holder->GetComponent<Text>() : nullptr;
}

bool IsGateLeaf(const GameObject& structure) {
    const std::string& name = structure.name();
    // A name starting with g or G is not enough: a structure with exactly one child is no leaf.
    // The hinge adds a child to the leaf, so this has to be asked before it is hung.
    return !name.empty() && (name[0] == 'g' || name[0] == 'G') && structure.childCount() != 1;
}

/// Hangs a gate leaf's visible copy on a hinge at the leaf's outer end, the end away from its
/// partner, so that turning the hinge about its forward axis swings the leaf up and out of the
/// gateway: the door's leaf is turned by +angle, its partner by -angle. The closed copy stays where
/// it was, in the middle of the leaf. A leaf without a partner never swings; its hinge goes on its
/// -x end.
void HangOnHinge(GameObject& copy, GameObject& leaf, const GameObject* partner, bool opensGate) {
    // The inverse rotation turns the offset from the parent's axes to the leaf's, where the sign
    // of x tells which end faces the partner. The length does not matter.
    const glm::vec3 towardPartner =
        partner ? glm::inverse(leaf.localRotation()) * (partner->localPosition() - leaf.localPosition())
                : glm::vec3(1.0f, 0.0f, 0.0f);
    const float side = towardPartner.x >= 0.0f ? 1.0f : -1.0f;  // the partner's side, along the leaf
    const float halfLength = 0.5f * copy.localScale().x;        // in the leaf's own units
    const float turn = opensGate ? 1.0f : -1.0f;
    GameObject* hinge = leaf.scene().CreateObject("Hinge", &leaf);
    // With a half length of 2 and the partner on +x, the hinge sits at -2. The door's leaf then
    // hangs at +2 from it, back in the middle at 0. With turn -1 the hinge is yawed by 180
    // degrees, so an offset of -2 also points to +x and ends at 0 again.
    hinge->SetLocalPosition({-side * halfLength, 0.0f, 0.0f});
    // A positive turn raises whatever lies along the hinge's +x.
    hinge->SetLocalEulerAngles({0.0f, side * turn > 0.0f ? 0.0f : 180.0f, 0.0f});
    copy.SetParent(hinge, false);
    copy.SetLocalPosition({turn * halfLength, 0.0f, 0.0f});
}

GameObject* HeroObject() { return PlayerController::instance ? &PlayerController::instance->gameObject() : nullptr; }

/// Ends every unit of `list` that is there now; each `Die` takes its unit out of the list.
template <class Unit, class DieCall>
void EndAll(std::vector<Ref<GameObject>>& list, DieCall die) {
    // The count is fixed first because the list shrinks during the loop: each pass takes the
    // front, which the previous death has freed. It also bounds the loop, so units added
    // meanwhile, or a death that leaves its entry in place, cannot keep it running.
    const size_t count = list.size();
    for (size_t n = 0; n < count && !list.empty(); ++n) {
        GameObject* object = list.front().get();
        Unit* unit = object ? object->GetComponent<Unit>() : nullptr;
        if (!unit) {
            // A destroyed entry cannot take itself out.
            list.erase(list.begin());
            continue;
        }
        die(*unit);
    }
}

}  // namespace

void GamePlay::Awake() {
    moneyPrefab = moneyPrefabSerializeable;
    if (GameObject* effects = zombieParent ? zombieParent->parent() : nullptr) {
        explosionParticle = effects->GetChild(5);
        bulletParticle = effects->GetChild(6);
    }
    if (!instance) instance = this;
    const int world = StoredWorld();
    GetWorld(world);
    GameObject* base = ContentAt(basesGrandParent, {world});
    if (fogPlane && base) fogPlane->SetPosition(base->position() + kFogOffset);
}

void GamePlay::Start() {
    closeDoors = false;
    setInterval = 0.0f;
    StartSequence(Wait(0.0f));
}

void GamePlay::Update() {
    GameObject* hero = HeroObject();
    if (!hero) return;
    // First of every frame's Updates, so that a pickup woken here takes off in its own Update of
    // this frame, as if it had looked for itself.
    groundedPickups.WakeReached(hero->position());
    if (!mineCollectPlace) return;
    if (glm::distance(hero->position(), mineCollectPlace->position()) >= kCollectReach) return;
    // Time adds up within reach only, and a frame hands over one gem at most. Frames of 0.03 s
    // reach 0.06 on the second one, so a gem goes every other frame and the surplus is dropped.
    setInterval += Time::deltaTime();
    if (setInterval >= kHandOverInterval) {
        setInterval = 0.0f;
        GetGem();
    }
}

Sequence GamePlay::Wait(float t) {
    // The qualified name means the platform's pause; unqualified, the call would find this member
    // itself. The three counters keep their old values until the pause ends: 0 s after Start, 0.5
    // s after GetWorld.
    co_await ::Wait(t);
    gemIndex = 0;
    plannedGems = 0;
    collectedCrystals = 0;
}

void GamePlay::GetWorld(int index) {
    minerText = LabelAt(canvas3D, {1, index, 1});
    builderText = LabelAt(canvas3D, {2, index, 1});
    soldierText = LabelAt(canvas3D, {3, index, 1});
    zombiePlacesParent = ContentAt(zombiePlacesGrandParent, {index});
    orderedGemsParent = ContentAt(orderedGemsGrandParent, {index});
    mineParent = ContentAt(mineGrandParent, {index});
    mineCollectPlace = ContentAt(mineCollectPlaceGrandParent, {index, 0});
    bases = ContentAt(basesGrandParent, {index});

    // This and SetLimit read the stored world, not the index passed in, so the caller must have
    // stored the index beforehand.
    SetBuilding();

    mines.clear();
    buildings_.clear();
    // The cached spots pair with the structures by position in the list, so they go stale whenever
    // that list changes.
    buildingSpotsTaken_ = false;
    if (mineParent) {
        for (int i = 0; i < mineParent->childCount(); ++i) mines.emplace_back(mineParent->GetChild(i));
    }
    StartSequence(Wait(0.5f));
    // The limits have to be set before the labels below print them.
    SetLimit();

    PlayerController::SetText(minerText, static_cast<int>(miners.size()), minerLimit);
    PlayerController::SetText(builderText, static_cast<int>(builders.size()), builderLimit);
    PlayerController::SetText(soldierText, static_cast<int>(soldiers.size()), soldierLimit);
}

void GamePlay::SetWorld(int index) {
    GameObject* hero = HeroObject();
    // The old world's units end first, while the map objects and lists still belong to that world.
    EndAll<Enemy>(zombies, [hero](Enemy& zombie) { zombie.Die(hero); });
    EndAll<Builder>(builders, [](Builder& builder) { builder.Die(); });
    EndAll<Miner>(miners, [](Miner& miner) { miner.Die(); });
    EndAll<Warrior>(soldiers, [](Warrior& warrior) { warrior.Die(); });

    // That sample has no ad breaks in the first world; leaving it starts them.
    using Orvane::Playkit::OVManager;
    const bool noAdsSample = OVManager::instance && OVManager::instance->abTestingManager &&
                             OVManager::instance->abTestingManager->IsPlayerSample("FirstLevelNoAds");
    // The stored world must still be the old one here: after the write below, leaving world 0
    // could no longer be told.
    if (StoredWorld() == 0 && noAdsSample && UIManager::uIManager) UIManager::uIManager->CallInter();

    // Stored before GetWorld, which builds the structures and limits from the stored value.
    Prefs::SetInt(StoredKeys::kWorld, index);
    GetWorld(index);
    UIManager::CheckWorldTutorial();
    GameObject* base = ContentAt(basesGrandParent, {index});
    if (fogPlane && base) Tween::Move(*fogPlane, base->position() + kFogOffset, 1.0f);
    if (OVManager::instance) OVManager::instance->OnGameFinished(true, 0.0f);
    // The cast turns a negative index into a huge one, so a single comparison sends both kinds of
    // bad index to an empty name. Index 2 is announced as world 3.
    const auto name = static_cast<size_t>(index);
    Notices::Announce(GameTexts::Say("WORLD {n}", index + 1),
                      name < worldNames.size() ? GameTexts::Say(worldNames[name]) : std::string(), kNewWorldSeconds);
}

void GamePlay::SetBuilding() {
    GameObject* structures = ContentAt(buildingsGrandParent, {StoredWorld()});
    buildingsParent = structures;
    if (!structures) return;
    for (int i = 0; i < structures->childCount(); ++i) {
        GameObject* structure = structures->GetChild(i);
        structure->AddComponent<Building>();
        structure->SetActive(false);
        structure->AddComponent<BoxCollider>();
        if (!IsGateLeaf(*structure)) continue;

        // The leaf itself stays the invisible, collidable, damageable gate; the copy is what shows.
        GameObject* leaf = Instantiate(*structure, structure);
        // The copy was taken after the components were added, so it has its own collider and
        // Building to lose, while the original gives up its renderer. It is switched on afterwards
        // because its source was already inactive; it shows once the structure itself is active.
        Destroy(leaf->GetComponent<BoxCollider>());
        Destroy(structure->GetComponent<MeshRenderer>());
        Destroy(leaf->GetComponent<Building>());
        leaf->SetActive(true);
        // Leaves pair up by child index, counted over all structures: 4 goes with 5, and 4 gets
        // the Door. A gateway therefore has to start at an even index.
        const bool opensGate = i % 2 == 0;
        HangOnHinge(*leaf, *structure, structures->GetChild(opensGate ? i + 1 : i - 1), opensGate);
        if (opensGate) structure->AddComponent<Door>();
        structure->SetLayer(Layers::kGate);
    }
}

void GamePlay::SetLimit() {
    // Integer division gives 3 in world 0, 4 in worlds 1 and 2, and 5 in world 3.
    const int limit = (StoredWorld() + 1) / 2 + 3;
    builderLimit = limit;
    minerLimit = limit;
    soldierLimit = limit;
}

namespace {

// The zombie goes for `candidate`, standing at `at`, if it is nearer than the best so far and in play.
void TakeIfNearer(Enemy& zombie, glm::vec3 from, glm::vec3 at, const Ref<GameObject>& candidate) {
    // minDistance is both the limit and the result. It is not reset here, so searches over several
    // lists in a row find the nearest of them all, and whoever starts a round must set it first.
    // The distance comes first because it rules out most candidates before their state is looked
    // up.
    const std::optional<float> distance = LengthBelow(GroundOffset(at, from), zombie.minDistance);
    if (!distance) return;
    GameObject* object = candidate.get();
    if (object && object->activeInHierarchy()) {
        zombie.minDistance = *distance;
        zombie.aim = object;
    }
}

}  // namespace

void GamePlay::ClosestObject(Enemy& zombie, const std::vector<Ref<GameObject>>& objects) {
    if (objects.empty()) return;  // most lists are empty most of the time
    const glm::vec3 from = zombie.gameObject().position();
    for (const Ref<GameObject>& entry : objects) {
        if (const GameObject* object = entry.get()) TakeIfNearer(zombie, from, object->position(), entry);
    }
}

void GamePlay::ClosestBuilding(Enemy& zombie) {
    // Outside a fixed step the leaves may be swinging, so live positions are used instead of the
    // cache.
    if (!Time::inFixedStep()) {
        ClosestObject(zombie, buildings_);
        return;
    }
    // The first search of a step fills the cache and later ones find the same time stamp. Raising
    // or losing a structure clears the flag, which forces a new list even within the step.
    if (!buildingSpotsTaken_ || buildingSpotsTime_ != Time::timeAsDouble()) TakeBuildingSpots();
    const glm::vec3 from = zombie.gameObject().position();
    for (size_t i = 0; i < buildingSpots_.size(); ++i) {
        const glm::vec2 spot = buildingSpots_[i];
        TakeIfNearer(zombie, from, glm::vec3(spot.x, 0.0f, spot.y), buildings_[i]);
    }
}

void GamePlay::TakeBuildingSpots() {
    buildingSpots_.clear();
    for (const Ref<GameObject>& entry : buildings_) {
        // A structure gone since it was listed is out of reach of every search.
        const GameObject* object = entry.get();
        // The entry stays in, at infinity, to keep both lists in step by index; an infinite
        // distance is never below the limit.
        const glm::vec3 at = object ? object->position() : glm::vec3(std::numeric_limits<float>::infinity());
        buildingSpots_.emplace_back(at.x, at.z);
    }
    buildingSpotsTaken_ = true;
    buildingSpotsTime_ = Time::timeAsDouble();
}

void GamePlay::AddBuilding(GameObject& structure) {
    buildings_.emplace_back(&structure);
    buildingSpotsTaken_ = false;
}

void GamePlay::RemoveBuilding(GameObject& structure) {
    std::erase(buildings_, Ref<GameObject>(&structure));
    buildingSpotsTaken_ = false;
}

void GamePlay::PaintBody(GameObject* body, size_t paletteEntry) {
    const GamePlay* game = instance.get();
    MeshRenderer* renderer = body ? body->GetComponent<MeshRenderer>() : nullptr;
    if (!game || !renderer || paletteEntry >= game->stickmanMaterials.size()) return;
    renderer->material().SetColor(Material::kBaseColor,
                                  game->stickmanMaterials[paletteEntry].GetColor(Material::kBaseColor));
}

void GamePlay::SetHealthBar(GameObject& healthBar, int fullHealth, int currentHealth) {
    GameObject* fill = healthBar.GetChild(0);
    if (Image* image = fill ? fill->GetComponent<Image>() : nullptr) {
        // Converted before dividing, as integers would give 0 for a part-filled bar: 30 of 40
        // fills 0.75.
        image->SetFillAmount(static_cast<float>(currentHealth) / static_cast<float>(fullHealth));
    }
    const bool shown = currentHealth > 0 && currentHealth != fullHealth;
    if (healthBar.activeSelf() != shown) healthBar.SetActive(shown);
}

void GamePlay::SetFullHealth(GameObject& healthBar) {
    GameObject* fill = healthBar.GetChild(0);
    if (Image* image = fill ? fill->GetComponent<Image>() : nullptr) image->SetFillAmount(1.0f);
}

GameObject* GamePlay::UnitHealthBar(const GameObject& unit) {
    const GamePlay* game = instance.get();
    return game && game->healthBarParent ? game->healthBarParent->GetChild(unit.GetSiblingIndex() + 1) : nullptr;
}

int GamePlay::NiceNumber(int i) {
    static constexpr int kLeadingDigit[] = {1, 2, 5};
    // The remainder picks the digit and the quotient the zeros: i = 7 gives 2 with two zeros, 200.
    // i must not be negative, or the table is read before its start. In 64 bits the last
    // multiplication cannot overflow: i = 29 reaches 5,000,000,000 and is then capped.
    int64_t value = kLeadingDigit[i % 3];
    for (int decade = 0; decade < i / 3 && value < std::numeric_limits<int>::max(); ++decade) value *= 10;
    return CappedPrice(value);
}

void GamePlay::CloseDoors() {
    if (!closeDoors) return;
    // Cleared before the loop, so one request closes the leaves once. A leaf at exactly 180
    // degrees about z is left as it is.
    closeDoors = false;
    for (const Ref<GameObject>& door : doors) {
        if (door && door->localEulerAngles().z != 180.0f) door->SetLocalEulerAngles(glm::vec3(0.0f));
    }
}

// ---- gems and money ----

void GamePlay::SetGem(GameObject& startGem) {
    GameObject* slot = orderedGemsParent ? orderedGemsParent->GetChild(gemIndex) : nullptr;
    if (!slot) {
        spdlog::warn("the gem stack has no slot {}", gemIndex);
        return;
    }
    slot->SetActive(true);
    FixPosition* home = slot->GetComponent<FixPosition>();
    if (!home) home = slot->AddComponent<FixPosition>();
    // A zero startPos stands for a home not yet recorded. It has to be recorded before the slot is
    // moved to the miner's gem below, or the jump would lead back to where it began.
    if (home->startPos == glm::vec3(0.0f)) home->Initialize();

    slot->SetPosition(startGem.position());
    slot->SetRotation(startGem.rotation());
    Tween::Jump(*slot, home->startPos, 1.0f, 1, 0.3f);
    // The landing is counted when the turn ends, 0.3 s later, while gemIndex moves on at once. Two
    // gems set down together thus take different slots, and GetGem gives out nothing until a
    // landing has been counted.
    Tween::RotateQuat(*slot, home->startRot, 0.3f).OnComplete([self = Ref<GamePlay>(this)] {
        if (self) ++self->collectedCrystals;
    });
    ++gemIndex;
}

void GamePlay::GetGem() {
    if (collectedCrystals <= 0) return;
    --collectedCrystals;
    Haptics::LightImpact();

    // gemIndex points at the next free slot, so it steps back first: with three gems it goes from
    // 3 to 2, the last slot filled. A pooled crystal takes over that slot's pose, which lets the
    // slot be hidden and reused while the crystal is still flying.
    --gemIndex;
    GameObject* slot = orderedGemsParent ? orderedGemsParent->GetChild(gemIndex) : nullptr;
    GameObject* crystal =
        slot && poolingCrystalsParent ? NextPooled(*poolingCrystalsParent, poolingCrystalsIndex) : nullptr;
    if (crystal) {
        crystal->SetPosition(slot->position());
        crystal->SetRotation(slot->rotation());
        Tween::LocalMoveY(*crystal, 10.0f, 0.3f);
        Tween::RotateQuat(*crystal, Random::rotation(), 0.3f).OnComplete([gem = Ref<GameObject>(crystal)] {
            if (!gem) return;
            Tween::LocalMove(*gem, glm::vec3(0.0f, 5.0f, 0.0f), 0.3f).OnComplete([gem] {
                // The gem counts only once it has reached the hero.
                UIManager::SetGem(1);
                if (gem) gem->SetActive(false);
            });
        });
    }
    if (slot) slot->SetActive(false);
    --plannedGems;

    // A freed slot sends idle miners back to work.
    for (size_t i = 0; i < miners.size(); ++i) {
        GameObject* object = miners[i].get();
        Miner* miner = object ? object->GetComponent<Miner>() : nullptr;
        if (miner && !miner->isWorking) miner->GoMining();
    }
}

void GamePlay::PayGem(GameObject& plane) {
    if (UIManager::gemAmount == 0) return;
    if (SoundManager::instance) SoundManager::instance->SetVoice(Sounds::kGemPaid);
    Haptics::LightImpact();
    GameObject* crystal = poolingCrystalsParent ? NextPooled(*poolingCrystalsParent, poolingCrystalsIndex) : nullptr;
    if (crystal) FlyIntoPad(*crystal, plane, 1.5f, 2.5f);
}

void GamePlay::PayMoney(GameObject& plane) {
    Haptics::LightImpact();
    GameObject* coin = poolingMoneysParent ? NextPooled(*poolingMoneysParent, poolingMoneysIndex) : nullptr;
    if (coin) FlyIntoPad(*coin, plane, 2.0f, 3.0f);
}

GameObject* GamePlay::NextPooled(GameObject& pool, int& index) {
    if (pool.childCount() == 0) {
        spdlog::warn("the pool '{}' is empty", pool.name());
        return nullptr;
    }
    // The index is brought into range first, as it may not fit this pool's present size. Objects
    // are then taken in turn, 9 being followed by 0 in a pool of ten, without asking whether the
    // last flight is over; the pool must hold more than fly at once.
    if (index < 0 || index >= pool.childCount()) index = 0;
    GameObject* pickup = pool.GetChild(index);
    pickup->SetActive(true);
    index = (index + 1) % pool.childCount();
    return pickup;
}

void GamePlay::FlyIntoPad(GameObject& pickup, const GameObject& plane, float minHeight, float maxHeight) {
    // The home pose is read before any tween moves the pickup. It scatters above the pad until 0.3
    // s, drops into it until 0.7 s, then jumps home in a move of no length and is hidden, ready
    // for its next turn.
    const glm::vec3 homePosition = pickup.position();
    const glm::quat homeRotation = pickup.rotation();
    const glm::vec3 target = plane.position();
    Tween::RotateQuat(pickup, Random::rotation(), 0.5f);
    const float x = target.x + Random::Range(-1.0f, 1.0f);
    const float y = Random::Range(minHeight, maxHeight);
    const float z = target.z + Random::Range(-1.0f, 1.0f);
    // The legs follow each other by their delays, so that no completion has more to carry than
    // the pickup itself and a tick allocates nothing.
    Tween::Move(pickup, glm::vec3(x, y, z), 0.3f);
    Tween::Move(pickup, target, 0.4f).SetDelay(0.3f);
    Tween::Move(pickup, homePosition, 0.0f).SetDelay(0.7f);
    Tween::RotateQuat(pickup, homeRotation, 0.0f).SetDelay(0.7f).OnComplete([flown = Ref<GameObject>(&pickup)] {
        if (flown) flown->SetActive(false);
    });
}

void GamePlay::CreateMoney(glm::vec3 position) {
    if (!moneyPrefab) {
        spdlog::warn("no money template to drop a coin from");
        return;
    }
    GameObject* coin =
        Instantiate(*moneyPrefab, position + glm::vec3(0.0f, 0.2f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const float a = static_cast<float>(Random::Range(0, 360));
    const float b = static_cast<float>(Random::Range(0, 360));
    Tween::Rotate(*coin, glm::vec3(-90.0f, a, b), 1.0f);
    // Drawn one at a time: the order of arguments in a call is up to the compiler, and a seeded run
    // must drop the same coins whichever compiled it.
    const float z = Random::Range(-1.0f, 1.0f);
    const float x = Random::Range(-1.0f, 1.0f);
    const glm::vec3 direction = Direction(glm::vec3(x, 0.0f, z));
    // The pickup is released on landing, after 0.6 s, so that it is not collected in mid-jump. The
    // coin counts as grounded from its creation, though.
    Tween::Jump(*coin, coin->position() + direction, 2.0f, 1, 0.6f).OnComplete([dropped = Ref<GameObject>(coin)] {
        if (MoneyScript* pickup = dropped ? dropped->GetComponent<MoneyScript>() : nullptr) pickup->Release();
    });
    ++CountOfGroundedMoneys;
    // Not a one-time trigger: each coin dropped while the count is 50 or more asks for the reward
    // again.
    if (CountOfGroundedMoneys >= 50 && PopUpScript::instance) PopUpScript::instance->ActivateRewards(0);
}
