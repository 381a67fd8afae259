#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "game/world/GroundedPickups.h"
#include "platform/core/Behaviour.h"
#include "platform/core/StaticReset.h"
#include "platform/render/Material.h"

class Enemy;
class GameObject;
class Text;

/// The hub of the game world: the registry of everything that fights or works in the current world,
/// the current world's share of the map (every group object has one child per world), the move to
/// the next world, and the gem and money flow (stack, hand-over, payment flights, dropped money).
class GamePlay : public Behaviour {
public:
    inline static Ref<GamePlay> instance;

    // ---- registry of the current world ----
    std::vector<Ref<GameObject>> zombies;
    std::vector<Ref<GameObject>> mines;
    std::vector<Ref<GameObject>> miners;
    std::vector<Ref<GameObject>> builders;
    std::vector<Ref<GameObject>> soldiers;
    std::vector<Ref<GameObject>> savedHostages;

    // ---- layout (scene fields, and the current world's objects resolved from them) ----
    Ref<GameObject> zombieParent;   // (scene) its parent's children 5 and 6 are the particle effects
    Ref<GameObject> hostageParent;  // (scene)
    Ref<GameObject> weaponsParent;  // (scene)
    Ref<GameObject> mineCollectPlace;
    Ref<GameObject> mineCollectPlaceGrandParent;  // (scene)
    Ref<GameObject> mineParent;
    Ref<GameObject> mineGrandParent;  // (scene)
    Ref<GameObject> orderedGemsParent;
    Ref<GameObject> orderedGemsGrandParent;  // (scene)
    Ref<GameObject> buildingsParent;
    Ref<GameObject> buildingsGrandParent;  // (scene)
    Ref<GameObject> zombiePlacesParent;
    Ref<GameObject> zombiePlacesGrandParent;  // (scene)
    Ref<GameObject> bases;
    Ref<GameObject> basesGrandParent;  // (scene)
    Ref<GameObject> canvas3D;          // (scene)
    /// (scene) Gate leaves of the World pads: pad k uses entries 2k and 2k + 1.
    std::vector<Ref<GameObject>> doors;
    inline static bool closeDoors = false;
    /// (scene) The key of each world's name, announced as the hero enters it.
    std::vector<std::string> worldNames;

    // ---- gem stack and pools ----
    int gemIndex = 0;
    int plannedGems = 0;
    int collectedCrystals = 0;
    float setInterval = 0.0f;
    Ref<GameObject> poolingCrystalsParent;  // (scene)
    Ref<GameObject> poolingMoneysParent;    // (scene)
    int poolingCrystalsIndex = 0;
    int poolingMoneysIndex = 0;
    /// Released pickups lying out of the hero's reach; woken here when he comes near.
    GroundedPickups groundedPickups;

    /// (scene) The stickman palette: 0 dead body, 2 hired units and hostages, 3 the hero, 4 hit flash.
    std::vector<Material> stickmanMaterials;
    Ref<GameObject> moneyPrefabSerializeable;  // (scene) template of a dropped coin
    Ref<GameObject> helpTextParent;            // (scene)
    /// (scene) Child 0 is the hero's bar; a unit that is child i of its parent uses child i + 1.
    Ref<GameObject> healthBarParent;

    inline static int builderLimit = 0;
    inline static int minerLimit = 0;
    inline static int soldierLimit = 0;
    inline static Ref<Text> builderText;
    inline static Ref<Text> minerText;
    inline static Ref<Text> soldierText;
    inline static Ref<GameObject> explosionParticle;
    inline static Ref<GameObject> bulletParticle;
    inline static int CountOfGroundedMoneys = 0;
    Ref<GameObject> fogPlane;  // (scene) kept 18 units in +z of the current base
    inline static Ref<GameObject> moneyPrefab;

    inline static StaticReset resetStatics{[] {
        instance = nullptr;
        closeDoors = false;
        builderLimit = minerLimit = soldierLimit = 0;
        builderText = minerText = soldierText = nullptr;
        explosionParticle = bulletParticle = nullptr;
        CountOfGroundedMoneys = 0;
        moneyPrefab = nullptr;
    }};

    /// Resolves world `index` from the groups, sets up its walls and gates, its mines and the limits.
    void GetWorld(int index);
    /// Ends every unit and zombie of the current world and moves the game to world `index`.
    void SetWorld(int index);
    /// Every child of the stored world's building group becomes an unbuilt structure; gate leaves
    /// get their visible copy (and, at even positions, a `Door`) and go on layer 9.
    void SetBuilding();
    /// The three unit limits from the stored world: (w + 1) / 2 + 3.
    static void SetLimit();
    /// One step of a zombie's target search over `objects`, on its `Enemy::minDistance` and `aim`.
    void ClosestObject(Enemy& zombie, const std::vector<Ref<GameObject>>& objects);
    /// The same search over the raised structures. Every zombie makes it every step, so within a
    /// fixed step it reads their ground positions from a list taken once that step: structures do
    /// not move during one (gate leaves swing in frame updates), and the list is taken again
    /// whenever a structure is raised or falls.
    void ClosestBuilding(Enemy& zombie);

    /// The raised structures of the current world, which zombies go for.
    const std::vector<Ref<GameObject>>& buildings() const { return buildings_; }
    void AddBuilding(GameObject& structure);
    void RemoveBuilding(GameObject& structure);
    // The palette entries that units copy into their bodies, and the hit flash every unit shares.
    static constexpr size_t kDeadBodyColour = 0;
    static constexpr size_t kUnitColour = 2;
    static constexpr size_t kHeroColour = 3;
    static constexpr size_t kHitFlashColour = 4;
    static constexpr float kHitFlashSeconds = 0.1f;
    /// Seconds the name of a world just entered stays on the banner.
    static constexpr float kNewWorldSeconds = 4.0f;
    /// Health bars float over the point this far above their owner.
    static constexpr glm::vec3 kHealthBarOffset{0.0f, 2.0f, 0.0f};

    /// Gives the material of `body` the "_BaseColor" of palette entry `paletteEntry`; does nothing
    /// without a body, its MeshRenderer, a GamePlay or that entry.
    static void PaintBody(GameObject* body, size_t paletteEntry);
    /// Fills the bar's child 0 to current / full; shown only while 0 < current != full.
    static void SetHealthBar(GameObject& healthBar, int fullHealth, int currentHealth);
    static void SetFullHealth(GameObject& healthBar);
    /// The health bar of a hired unit: bar i + 1 for the unit that is child i of its parent.
    static GameObject* UnitHealthBar(const GameObject& unit);
    /// The 1-2-5 series: 1, 2, 5, 10, 20, 50, ... for i = 0, 1, 2, ...; stops at the largest int.
    static int NiceNumber(int i);
    /// Snaps the gate leaves shut once after a new world was opened.
    void CloseDoors();

    /// A miner lands the gem it carries (`startGem`) in the next stack slot.
    void SetGem(GameObject& startGem);
    /// Hands the last landed gem of the stack to the hero.
    void GetGem();
    /// One pooled gem flies into the pad `plane` (show only; the balance is paid by the pad).
    void PayGem(GameObject& plane);
    /// One pooled coin flies into the pad `plane` (show only).
    void PayMoney(GameObject& plane);
    /// Drops one coin at `position`; it lies there until it flies to the hero.
    static void CreateMoney(glm::vec3 position);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void TakeBuildingSpots();

    std::vector<Ref<GameObject>> buildings_;
    std::vector<glm::vec2> buildingSpots_;  // ground (x, z) of each of `buildings_`, in its order
    bool buildingSpotsTaken_ = false;       // in the fixed step at `buildingSpotsTime_`
    double buildingSpotsTime_ = 0.0;

    /// After `t` seconds the gem stack counters start from 0 again.
    Sequence Wait(float t);
    /// The next pooled object under `pool` (made active), advancing `index` round the pool.
    static GameObject* NextPooled(GameObject& pool, int& index);
    /// The shared flight of `PayGem` and `PayMoney` into the pad.
    static void FlyIntoPad(GameObject& pickup, const GameObject& plane, float minHeight, float maxHeight);
};
