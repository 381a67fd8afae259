#pragma once

#include <vector>

#include "content/HeroPrefab.h"
#include "content/HudPrefab.h"
#include "content/MapData.h"

class CameraController;
class GameObject;
class GamePlay;
class UIManager;
class UpgradeWeapons;
class Scene;

/// Builds the game scene from a checked map. The creation order is part of the make-up: the
/// registry comes first, the wave spawner before the tutorial, the hero before the camera, so that
/// their creation and start hooks run in that order.
///
/// Root objects, in order:
///   GamePlay       the world registry and the weapon upgrades
///   SoundManager   the game's sound player
///   World0..N      each world's ground, fence, gates, pads, towers and props
///   Bases, Buildings, Mines, CollectPlaces, GemStacks, ZombiePlaces   the per-world groups (child w
///                  belongs to world w)
///   WorldPads      child k opens world k (child 0 is already paid); RewardPiles (all worlds)
///   Canvas3D       child 1, 2, 3: miner, builder, soldier counts, one child per world (its child 1 the label)
///   Enemies        0 Zombies, 1 EnemyController, 2 Hostages, 3 HostageController, 4 Pools
///                  (0 crystals, 1 coins), 5 Explosion, 6 BulletHit
///   Templates      inactive: the dropped coin and the ad-break chest
///   Player, Main Camera, Fog, HUD (with the pop-ups), TutorialArrow, WorldArrow
class GameSceneBuilder {
public:
    GameSceneBuilder(Scene& scene, const MapData& map) : scene_(scene), map_(map) {}

    /// Builds everything. Call once, inside the scene's load.
    void Build();

private:
    struct WorldGroups {
        GameObject* bases = nullptr;
        GameObject* buildings = nullptr;
        GameObject* mines = nullptr;
        GameObject* collectPlaces = nullptr;
        GameObject* gemStacks = nullptr;
        GameObject* zombiePlaces = nullptr;
        GameObject* worldPads = nullptr;
        GameObject* rewardPiles = nullptr;
        GameObject* canvas3D = nullptr;
    };

    void BuildRegistry();
    void BuildSoundPlayer();
    void BuildWorlds();
    void BuildWorld(size_t index);
    /// The gem pad that opens world `k`, with the barrier its gate raises (none for the first).
    void AddWorldPad(size_t k, glm::vec3 position, int price, GameObject* barrier);
    void BuildWorldLayout(size_t index);
    void BuildPads(size_t index, GameObject* root);
    void BuildCountLabels();
    void BuildEnemies();
    void BuildTemplates();
    void BuildHero();
    void BuildCamera();
    void BuildFog();
    void BuildHud();
    void WireHudButtons(UIManager& ui);
    /// The ground planes and textures of the scene dressing.
    void DressScene(UIManager& ui);
    void BuildTutorial();
    /// Where the tutorial arrow points at steps 0 to 8.
    std::vector<GameObject*> TutorialTargets() const;
    void WireRegistry();

    Scene& scene_;
    const MapData& map_;
    GamePlay* gamePlay_ = nullptr;
    UpgradeWeapons* upgradeWeapons_ = nullptr;
    CameraController* cameraController_ = nullptr;
    WorldGroups groups_;
    std::vector<GameObject*> doors_;  // pad k opens doors_[2k] and doors_[2k + 1]
    GameObject* enemies_ = nullptr;
    GameObject* zombies_ = nullptr;
    GameObject* hostages_ = nullptr;
    GameObject* crystalPool_ = nullptr;
    GameObject* coinPool_ = nullptr;
    GameObject* moneyTemplate_ = nullptr;
    GameObject* chestTemplate_ = nullptr;
    GameObject* fog_ = nullptr;
    GameObject* camera_ = nullptr;
    HeroPrefab::Parts hero_;
    HudPrefab::Parts hud_;
};
