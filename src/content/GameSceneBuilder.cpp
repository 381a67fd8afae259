#include "content/GameSceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "content/ArrowPrefab.h"
#include "content/BuildersWiring.h"
#include "content/ChestPrefab.h"
#include "content/Colours.h"
#include "content/DecoyMinePrefab.h"
#include "content/DefendersWiring.h"
#include "content/FogPrefab.h"
#include "content/GemMinePrefab.h"
#include "content/GemStackPrefab.h"
#include "content/HostagePrefab.h"
#include "content/LabelPrefab.h"
#include "content/MinersWiring.h"
#include "content/PadPrefab.h"
#include "content/PickupPrefab.h"
#include "content/RewardPilePrefab.h"
#include "content/SceneryPrefab.h"
#include "content/Shapes.h"
#include "content/SoundSynth.h"
#include "content/StructurePrefab.h"
#include "content/TowerPrefab.h"
#include "content/UiKit.h"
#include "content/WorldLook.h"
#include "content/WorldPrefab.h"
#include "content/ZombiePrefab.h"
#include "game/enemies/EnemyController.h"
#include "game/player/CameraController.h"
#include "game/player/FPS_Calculator.h"
#include "game/player/FixMobileDepth.h"
#include "game/player/HeroHitShake.h"
#include "game/player/PlayerController.h"
#include "game/player/SoundManager.h"
#include "game/player/UpgradeWeapons.h"
#include "game/shared/Layers.h"
#include "game/shared/StoredValues.h"
#include "game/shared/WeaponTable.h"
#include "game/ui/Arrow.h"
#include "game/ui/Arrow1.h"
#include "game/ui/HeroHealthCounter.h"
#include "game/ui/Notices.h"
#include "game/ui/PopUpScript.h"
#include "game/ui/UIManager.h"
#include "game/units/HostageController.h"
#include "game/world/ChestReward.h"
#include "game/world/GamePlay.h"
#include "game/world/MoneyReward.h"
#include "game/world/PadFill.h"
#include "game/world/ShopPlane.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr float kBaseAreaSize = 13.0f;  // the inside of the wall ring
constexpr float kHiringPadSize = 2.0f;
constexpr float kShopPadSize = 1.8f;
// The base from wall to wall, with the counters over its side pads, across the hero in its middle.
constexpr float kBaseHalfWidthInView = 7.2f;
// What each hiring pad's unit carries, shown on its pad and over it.
constexpr const char* kMinerIcon = "pickaxe";
// The pads and the count labels share these icon names, so a pad and its count show the same sign.
constexpr const char* kBuilderIcon = "hammer";
constexpr const char* kSoldierIcon = "shield";

// How far a hiring pad's count label leans toward the middle of the base, and a pad's lock
// toward the nearer side wall.
constexpr float kLabelLean = 1.3f;
constexpr float kLockLean = 0.6f;

// The index goes straight after the name: "GemMine" and 3 give "GemMine3". Paths such as
// "World0/Floor" are put together with it too, so a change here also changes those lookups.
std::string Numbered(const char* name, size_t index) { return name + std::to_string(index); }

// A world's group child sits at its base, so that the children keep the map's local positions.
GameObject* WorldChild(Scene& scene, const char* name, GameObject* group, const MapData::World& world, size_t index) {
    // Worlds are handled in index order, which makes this child number `index` of its group. The
    // position is set in world space after parenting.
    GameObject* child = Shapes::Empty(scene, Numbered(name, index), group);
    child->SetPosition(world.base);
    return child;
}

// The map's second coordinate becomes z: (3, -4) turns into (3, 0, -4), with y as the height above
// the ground.
glm::vec3 Ground(glm::vec2 local, float y = 0.0f) { return {local.x, y, local.y}; }

// What the camera keeps between the screen's sides, seen from the middle of the base where the
// hero starts: the base from wall to wall and every corner of the pads beside and ahead of him,
// with a strip of ground around each so that none touches the edge. The pads behind the back
// wall are under the camera's feet there, out of sight on any screen.
std::vector<glm::vec3> FieldInView(const MapData::World& world) {
    constexpr float kPadMargin = 0.3f;
    std::vector<glm::vec3> field{{-kBaseHalfWidthInView, 0.0f, 0.0f}, {kBaseHalfWidthInView, 0.0f, 0.0f}};
    const auto addPad = [&field](glm::vec2 centre, float size) {
        if (centre.y < -kBaseAreaSize * 0.5f) return;
        const float half = size * 0.5f + kPadMargin;
        for (float x : {-half, half}) {
            for (float z : {-half, half}) field.push_back(Ground(centre + glm::vec2(x, z)));
        }
    };
    for (glm::vec2 pad : {world.minerPad, world.builderPad, world.soldierPad}) addPad(pad, kHiringPadSize);
    for (const std::optional<glm::vec2>& pad : {world.playerUpgradePad, world.weaponUpgradePad}) {
        if (pad) addPad(*pad, kShopPadSize);
    }
    for (const MapData::TowerPad& pad : world.towerPads) addPad(pad.position, PadPrefab::kPricedSize);
    if (world.nextWorld) addPad(world.nextWorld->pad, PadPrefab::kPricedSize);
    return field;
}

// A one-shot effect that stays still until something plays it.
ParticleSystem* Effect(Scene& scene, const char* name, GameObject* parent, float duration) {
    auto* effect = Shapes::Empty(scene, name, parent)->AddComponent<ParticleSystem>(name);
    effect->playOnAwake = false;
    effect->loop = false;
    effect->duration = duration;
    return effect;
}

// The pad's fill shows how much of `fullPrice` is paid.
void FillAsPaid(GameObject& pad, ShopPlane& shop, int fullPrice) {
    // The full price is kept apart from the shop's own price, though both start equal. The pad
    // must come from PadPrefab, which knows where its fill is.
    auto* fill = pad.AddComponent<PadFill>();
    fill->shop = &shop;
    fill->fill = PadPrefab::FillOf(pad);
    fill->fullPrice = fullPrice;
}

}  // namespace

void GameSceneBuilder::Build() {
    StoredValues::Clamp(static_cast<int>(map_.worlds.size()), WeaponTable::kCount);
    Layers::Apply();
    BuildRegistry();
    BuildSoundPlayer();
    BuildWorlds();
    BuildCountLabels();
    BuildEnemies();
    BuildTemplates();
    BuildHero();
    BuildCamera();
    BuildFog();
    BuildHud();
    BuildTutorial();
    WireRegistry();
    BuildersWiring::Wire(*groups_.bases);
    MinersWiring::Wire(scene_);
    DefendersWiring::Wire(scene_, groups_.zombiePlaces);
    SceneryPrefab::Build(scene_, map_);
    DressScene(*hud_.root->GetComponent<UIManager>());  // it names planes of the scenery too
}

void GameSceneBuilder::BuildRegistry() {
    GameObject* registry = Shapes::Empty(scene_, "GamePlay", nullptr);
    gamePlay_ = registry->AddComponent<GamePlay>();
    for (size_t w = 0; w < map_.worlds.size(); ++w) gamePlay_->worldNames.emplace_back(WorldLook::Of(w).name);
    upgradeWeapons_ = registry->AddComponent<UpgradeWeapons>();
    upgradeWeapons_->upgradePay = HudPrefab::kUpgradePay;
    upgradeWeapons_->upgradeFree = HudPrefab::kUpgradeFree;
}

void GameSceneBuilder::BuildSoundPlayer() {
    auto* player = Shapes::Empty(scene_, "SoundManager", nullptr)->AddComponent<SoundManager>();
    player->audioClips = SoundSynth::Effects();
}

void GameSceneBuilder::BuildWorlds() {
    groups_.bases = Shapes::Empty(scene_, "Bases", nullptr);
    groups_.buildings = Shapes::Empty(scene_, "Buildings", nullptr);
    groups_.mines = Shapes::Empty(scene_, "Mines", nullptr);
    groups_.collectPlaces = Shapes::Empty(scene_, "CollectPlaces", nullptr);
    groups_.gemStacks = Shapes::Empty(scene_, "GemStacks", nullptr);
    groups_.zombiePlaces = Shapes::Empty(scene_, "ZombiePlaces", nullptr);
    groups_.worldPads = Shapes::Empty(scene_, "WorldPads", nullptr);
    groups_.rewardPiles = Shapes::Empty(scene_, "RewardPiles", nullptr);
    // Two leaves per gate: world 0's entry takes slots 0 and 1, and the exit of world w takes 2w +
    // 2 and 2w + 3. Slots without a gate stay null. The last world must have no next world: with
    // three worlds there are six slots, and an exit of world 2 would need slots 6 and 7.
    doors_.assign(2 * map_.worlds.size(), nullptr);
    // World pad k opens world k. The first world is open from the start: its pad is paid.
    AddWorldPad(0, map_.worlds[0].At({0.0f, -map_.bounds.back + 2.0f}), 0, nullptr);
    // World w adds pad w + 1 after pad 0 is in place, so child k of the pads group is pad k as
    // long as every world but the last has a next one. BuildTutorial relies on this.
    for (size_t w = 0; w < map_.worlds.size(); ++w) BuildWorld(w);
}

void GameSceneBuilder::AddWorldPad(size_t k, glm::vec3 position, int price, GameObject* barrier) {
    // Created at the group's origin and then moved, because `position` is a world position and not
    // a local one.
    GameObject* pad = PadPrefab::Priced(scene_, Numbered("WorldPad", k), groups_.worldPads, {}, price, true, "gate");
    pad->SetPosition(position);
    pad->SetTag("NewWorld");
    auto* shop = pad->AddComponent<ShopPlane>();
    shop->price = price;
    shop->isCrystal = true;
    shop->target = ShopPlane::Target::World;
    // The barrier is null for the first world's pad, which has no gate to open.
    shop->colliderDoor = barrier;
    FillAsPaid(*pad, *shop, price);
}

void GameSceneBuilder::BuildWorld(size_t index) {
    const MapData::World& world = map_.worlds[index];
    const WorldPrefab::Parts parts = WorldPrefab::Build(scene_, map_, index);
    // Later worlds are entered through the exit gate of the world before, so only world 0's entry
    // leaves are recorded.
    if (index == 0) {
        doors_[0] = parts.entry.leaves[0];
        doors_[1] = parts.entry.leaves[1];
    }
    if (world.nextWorld) {
        // The gate in this world's fence opens the next world: its pad is World pad index + 1.
        doors_[2 * index + 2] = parts.exit.leaves[0];
        doors_[2 * index + 3] = parts.exit.leaves[1];
        AddWorldPad(index + 1, world.At(world.nextWorld->pad), world.nextWorld->price, parts.exit.barrier);
    }
    // The layout goes into the groups shared by all worlds, while most pads go under this world's
    // own root.
    BuildWorldLayout(index);
    BuildPads(index, parts.root);
}

void GameSceneBuilder::BuildWorldLayout(size_t index) {
    const MapData::World& world = map_.worlds[index];
    // Every world gets a child in each group even when its lists are empty; skipping one would
    // shift the index of the worlds after it.
    GameObject* base = WorldChild(scene_, "Base", groups_.bases, world, index);
    GameObject* area = Shapes::Empty(scene_, "BaseArea", base);
    area->SetLayer(Layers::kPad);
    // A trigger, so it notices the hero without blocking him: 13 by 13 on the ground and 1 high,
    // centred on the base.
    auto* areaBox = area->AddComponent<BoxCollider>();
    areaBox->SetSize({kBaseAreaSize, 1.0f, kBaseAreaSize});
    areaBox->SetTrigger(true);

    GameObject* structures = WorldChild(scene_, "Structures", groups_.buildings, world, index);
    for (const MapData::Structure& structure : world.structures) StructurePrefab::Build(scene_, structures, structure);

    GameObject* mines = WorldChild(scene_, "Mines", groups_.mines, world, index);
    for (size_t i = 0; i < world.mines.size(); ++i) {
        GemMinePrefab::Build(scene_, mines, Numbered("GemMine", i), Ground(world.mines[i]));
    }

    GameObject* collect = WorldChild(scene_, "CollectPlace", groups_.collectPlaces, world, index);
    // Raised by 0.02 so that the disc does not lie in the same plane as the ground.
    Shapes::Solid(scene_, "Place", collect, PrimitiveType::Cylinder, Ground(world.collectPlace, 0.02f),
                  {2.0f, 0.02f, 2.0f}, Colours::kGem);

    GameObject* stack = WorldChild(scene_, "GemStack", groups_.gemStacks, world, index);
    GemStackPrefab::Build(scene_, stack, world.gemStack);

    GameObject* places = WorldChild(scene_, "ZombiePlaces", groups_.zombiePlaces, world, index);
    // The places keep the map's order, because the tutorial picks some of them by index.
    for (size_t i = 0; i < world.zombiePlaces.size(); ++i) {
        Shapes::Solid(scene_, Numbered("ZombiePlace", i), places, PrimitiveType::Cylinder,
                      Ground(world.zombiePlaces[i], 0.01f), {1.5f, 0.01f, 1.5f}, Colours::kShadow);
    }
}

void GameSceneBuilder::BuildPads(size_t index, GameObject* root) {
    const MapData::World& world = map_.worlds[index];
    // A pad's lock leans toward the nearer side wall, away from the count that leans to the middle.
    const auto lock = [this](GameObject* pad) {
        PadPrefab::Lock(scene_, *pad, std::copysign(kLockLean, pad->localPosition().x));
    };
    lock(PadPrefab::Trigger(scene_, "MinerPad", root, Ground(world.minerPad), "Mine", kHiringPadSize, Colours::kPad,
                            kMinerIcon));
    lock(PadPrefab::Trigger(scene_, "BuilderPad", root, Ground(world.builderPad), "Builder", kHiringPadSize,
                            Colours::kPad, kBuilderIcon));
    lock(PadPrefab::Trigger(scene_, "SoldierPad", root, Ground(world.soldierPad), "Warrior", kHiringPadSize,
                            Colours::kPad, kSoldierIcon));
    if (world.playerUpgradePad) {
        lock(PadPrefab::Trigger(scene_, "PlayerUpgradePad", root, Ground(*world.playerUpgradePad), "PlayerUpgrade",
                                kShopPadSize, Colours::kButton, "arrow"));
    }
    if (world.weaponUpgradePad) {
        lock(PadPrefab::Trigger(scene_, "WeaponUpgradePad", root, Ground(*world.weaponUpgradePad), "WeaponUpgrade",
                                kShopPadSize, Colours::kHealth, "rifle"));
    }
    if (world.decoyMinePad) DecoyMinePrefab::Build(scene_, root, static_cast<int>(index), Ground(*world.decoyMinePad));
    for (const MapData::TowerPad& towerPad : world.towerPads) {
        const TowerPrefab::Parts tower =
            TowerPrefab::Build(scene_, root, towerPad.name, world.At(towerPad.position), map_.machineGunBullets);
        GameObject* pad = PadPrefab::Priced(scene_, towerPad.name, root, Ground(towerPad.position), towerPad.price,
                                            towerPad.gems, "tower");
        auto* shop = pad->AddComponent<ShopPlane>();
        shop->price = towerPad.price;
        shop->isCrystal = towerPad.gems;
        shop->target = ShopPlane::Target::Tower;
        shop->tower = tower.tower;
        FillAsPaid(*pad, *shop, towerPad.price);
    }
    for (const MapData::RewardPile& pile : world.rewardPiles) {
        RewardPilePrefab::Build(scene_, groups_.rewardPiles, groups_.rewardPiles->childCount(), world.At(pile.position),
                                pile)
            ->AddComponent<MoneyReward>();
    }
}

void GameSceneBuilder::BuildCountLabels() {
    groups_.canvas3D = Shapes::Empty(scene_, "Canvas3D", nullptr);
    auto* canvas = groups_.canvas3D->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    groups_.canvas3D->AddComponent<RectTransform>()->sizeDelta = glm::vec2(0.0f);

    Shapes::Empty(scene_, "Titles", groups_.canvas3D);
    struct Count {
        const char* name;
        glm::vec2 MapData::World::*pad;
        glm::vec4 colour;
        const char* icon;
    };
    const Count counts[] = {{"MinerCount", &MapData::World::minerPad, Colours::kGem, kMinerIcon},
                            {"BuilderCount", &MapData::World::builderPad, Colours::kCoin, kBuilderIcon},
                            {"SoldierCount", &MapData::World::soldierPad, Colours::kHealth, kSoldierIcon}};
    for (const Count& count : counts) {
        GameObject* group = Shapes::Empty(scene_, std::string(count.name) + "s", groups_.canvas3D);
        for (size_t w = 0; w < map_.worlds.size(); ++w) {
            const MapData::World& world = map_.worlds[w];
            GameObject* label = LabelPrefab::Canvas(scene_, Numbered(count.name, w), group, {}, {2.4f, 0.8f},
                                                    LabelPrefab::Facing::Camera);
            // A pad near a side wall is near the edge of the portrait view when the hero stands in
            // the middle of the base, so its count leans toward the middle to stay in sight.
            const glm::vec2 pad = world.*count.pad;
            const float inward = std::abs(pad.x) > kLabelLean ? -std::copysign(kLabelLean, pad.x) : 0.0f;
            label->SetPosition(world.At(pad + glm::vec2(inward, 0.0f), 1.8f));
            UiKit::Picture(scene_, "Icon", label, UiKit::Centre({-80.0f, 0.0f}, {70.0f, 70.0f}), count.colour,
                           LabelPrefab::IconSprite(count.icon));
            UiKit::OverTheWorld(
                UiKit::Label(scene_, "Count", label, UiKit::Centre({30.0f, 0.0f}, {160.0f, 70.0f}), "0/0", 60));
        }
    }
}

void GameSceneBuilder::BuildEnemies() {
    enemies_ = Shapes::Empty(scene_, "Enemies", nullptr);
    zombies_ = Shapes::Empty(scene_, "Zombies", enemies_);
    // The pool waits at the back of the first world; zombies hide at start and spawn at places.
    for (int i = 0; i < map_.zombies; ++i) {
        ZombiePrefab::Build(scene_, zombies_, i, map_.worlds[0].At({0.0f, -map_.bounds.back + 1.0f}));
    }
    auto* controller = Shapes::Empty(scene_, "EnemyController", enemies_)->AddComponent<EnemyController>();
    controller->waveSize = map_.waveSize;
    controller->waveWait = map_.waveWait;
    hostages_ = Shapes::Empty(scene_, "Hostages", enemies_);
    for (int i = 0; i < map_.hostages; ++i) {
        HostagePrefab::Build(scene_, hostages_, i, map_.palette[2], map_.soldierBullets);
    }
    Shapes::Empty(scene_, "HostageController", enemies_)->AddComponent<HostageController>();
    // The effects are children 5 and 6 of this group, which the zombies look up by index; the place
    // before them once held the pickup pools, which now ride with the hero.
    Shapes::Empty(scene_, "Spare", enemies_);
    Effect(scene_, "Explosion", enemies_, 1.0f);
    Effect(scene_, "BulletHit", enemies_, 0.3f);
}

void GameSceneBuilder::BuildTemplates() {
    GameObject* templates = Shapes::Empty(scene_, "Templates", nullptr);
    // Switched off before anything is put under it, so the templates are never active in the
    // scene. They serve to be copied.
    templates->SetActive(false);
    moneyTemplate_ = PickupPrefab::Build(scene_, templates, PickupPrefab::Kind::Coin, {}, true);
    chestTemplate_ = ChestPrefab::Build(scene_, templates);
}

void GameSceneBuilder::BuildHero() {
    hero_ = HeroPrefab::Build(scene_, map_.worlds[0].base, map_.palette[3], map_.heroBullets);
    // The gems and coins the hero hands over ride with him: a gem from the stack ends its flight
    // above his head (local (0, 5, 0)), and a payment leaves from where he stands.
    GameObject* pools = Shapes::Empty(scene_, "Pools", hero_.root);
    crystalPool_ = Shapes::Empty(scene_, "Crystals", pools);
    for (int i = 0; i < map_.crystalPool; ++i) {
        PickupPrefab::Build(scene_, crystalPool_, PickupPrefab::Kind::Gem, {}, false)->SetActive(false);
    }
    coinPool_ = Shapes::Empty(scene_, "Coins", pools);
    for (int i = 0; i < map_.coinPool; ++i) {
        PickupPrefab::Build(scene_, coinPool_, PickupPrefab::Kind::Coin, {}, false)->SetActive(false);
    }
}

void GameSceneBuilder::BuildCamera() {
    camera_ = Shapes::Empty(scene_, "Main Camera", nullptr, map_.worlds[0].base + map_.cameraOffset);
    camera_->SetTag("MainCamera");
    // Looking along +z, pitched down at the hero; the camera never turns.
    const glm::vec3 offset = map_.cameraOffset;
    const float pitch = glm::degrees(std::atan2(offset.y, std::max(-offset.z, 0.01f)));
    camera_->SetLocalEulerAngles({pitch, 0.0f, 0.0f});
    camera_->AddComponent<Camera>();
    camera_->AddComponent<AudioListener>();
    camera_->AddComponent<FixMobileDepth>();
    cameraController_ = camera_->AddComponent<CameraController>();
    cameraController_->player = hero_.root;
    cameraController_->offset = offset;
    cameraController_->field = FieldInView(map_.worlds[0]);
    camera_->AddComponent<HeroHitShake>()->shake = camera_->AddComponent<CameraShake>();
}

void GameSceneBuilder::BuildFog() { fog_ = FogPrefab::Build(scene_, map_.bounds.halfWidth); }

void GameSceneBuilder::BuildHud() {
    hud_ = HudPrefab::Build(scene_, map_.hostages + 1, map_.hostages);
    GameObject* hud = hud_.root;
    auto* ui = hud->AddComponent<UIManager>();
    ui->resources = hud_.resources;
    ui->settingsPanel = hud_.panels;
    ui->settingsBG = hud_.settingsBG;
    ui->soundImage = hud_.soundImage;
    ui->soundState = hud_.soundState;
    ui->hapticState = hud_.hapticState;
    ui->hapticImage = hud_.hapticImage;
    ui->soundOn = HudPrefab::kSoundOn;
    ui->soundOff = HudPrefab::kSoundOff;
    ui->hapticOn = HudPrefab::kHapticOn;
    ui->hapticOff = HudPrefab::kHapticOff;
    ui->playerShop = hud_.playerShop;
    ui->weaponShop = hud_.weaponShop;
    WireHudButtons(*ui);
    hud->AddComponent<ChestReward>()->chestPrefab = chestTemplate_;
    hud_.fps->gameObject().AddComponent<FPS_Calculator>()->fpsText = hud_.fps;
    auto* notices = hud->AddComponent<Notices>();
    notices->banner = hud_.banner;
    notices->title = hud_.bannerTitle;
    notices->detail = hud_.bannerDetail;
    for (Text* note : hud_.notes) notices->notes.emplace_back(note);
    hud_.heroHealth->gameObject().AddComponent<HeroHealthCounter>()->count = hud_.heroHealth;

    PlayerController& hero = *hero_.controller;
    for (Button* button : hud_.upgradeButtons) hero.playerUpgradeButtons.emplace_back(button);
    hero.joystickParent = hud_.joystick;
    hero.joystick = hud_.knob;
    hero.loadingPanel = hud_.loadingPanel;
    upgradeWeapons_->weaponsParentUI = hud_.weaponRows;
    cameraController_->cupTransform = hud_.cup;
    cameraController_->adBreakText = hud_.adBreakText;
    // On an active object of its own: its panels stay hidden until a pop-up opens.
    auto* popUps = Shapes::Empty(scene_, "PopUpScript", hud)->AddComponent<PopUpScript>();
    popUps->rewardedVideosPanel = hud_.rewardedVideos;
    popUps->tutorialsPanel = hud_.tutorials;
    const Ref<PopUpScript> popUp(popUps);
    for (Button* watch : hud_.offerWatch) {
        watch->onClick.AddListener([popUp] {
            if (popUp) popUp->OnClickRewardButton();
        });
    }
    for (const auto& closers : {hud_.offerClose, hud_.cardClose}) {
        for (Button* close : closers) {
            close->onClick.AddListener([popUp] {
                if (popUp) popUp->DeactivatePanelAndRewardedVideos();
            });
        }
    }
}

void GameSceneBuilder::WireHudButtons(UIManager& ui) {
    const Ref<UIManager> hud(&ui);
    // Takes the action as a pointer to a member function, so a new button needs one more line
    // below. Each listener keeps its own copy of the reference, as the local one ends with this
    // method.
    const auto wire = [&hud](Button* button, void (UIManager::*action)()) {
        button->onClick.AddListener([hud, action] {
            if (hud) (hud.get()->*action)();
        });
    };
    wire(hud_.settingsButton, &UIManager::OnClickSettings);
    wire(hud_.settingsClose, &UIManager::OnClickClose);
    // The sound and haptic images must carry a Button themselves, because the result is used
    // without a check.
    wire(hud_.soundImage->GetComponent<Button>(), &UIManager::OnClickSound);
    wire(hud_.hapticImage->GetComponent<Button>(), &UIManager::OnClickHaptic);
    wire(hud_.playerShopClose, &UIManager::ClickUpgradeClose);
    wire(hud_.weaponShopClose, &UIManager::ClickWeaponUpgradeClose);
}

void GameSceneBuilder::DressScene(UIManager& ui) {
    // At start the dressing gives planes 0 to 3 and 5 the textures of the same number (0 and 3
    // from the two further ones), plane 4 that of plane 1 and plane 6 that of plane 2. So the
    // planes are the floors of worlds 0 to 3 and 5, and in the places of 4 and 6 the land around
    // worlds 1 and 2, whose textures they already have: every ground keeps its world's texture.
    const auto floor = [this](size_t world) { return scene_.FindByPath(Numbered("World", world) + "/Floor"); };
    std::vector<GameObject*> land;
    if (GameObject* scenery = scene_.FindByPath("Scenery")) {
        for (int i = 0; i < scenery->childCount(); ++i) {
            if (scenery->GetChild(i)->name() == "Land") land.push_back(scenery->GetChild(i));
        }
    }
    const auto landOf = [&land](size_t world) { return world < land.size() ? land[world] : nullptr; };
    for (GameObject* plane : {floor(0), floor(1), floor(2), floor(3), landOf(1), floor(5), landOf(2)}) {
        if (plane) ui.planesToChangeTextures.emplace_back(plane);
    }
    const auto texture = [](size_t world) { return std::string(WorldLook::Of(world).groundTexture()); };
    ui.lessNoiseTextures = {texture(0), texture(1), texture(2), texture(3), texture(5)};
    ui.differentTexture = {texture(0), texture(3)};
}

// Sets up two arrows of the same make: one follows the tutorial's steps, the other points to the
// pad that opens the next world. Both need the worlds and their pads to exist.
void GameSceneBuilder::BuildTutorial() {
    // After the wave spawner: the tutorial arrow may start the waves at its creation.
    const ArrowPrefab::Parts tutorial = ArrowPrefab::Build(scene_, "TutorialArrow", Colours::kCoin);
    auto* arrow = tutorial.frame->AddComponent<Arrow>();
    arrow->arrow = tutorial.model;
    // The position in the list is the step number, so targets must not be dropped or reordered.
    for (GameObject* target : TutorialTargets()) arrow->targets.emplace_back(target);

    const ArrowPrefab::Parts world = ArrowPrefab::Build(scene_, "WorldArrow", Colours::kGem);
    auto* worldArrow = world.frame->AddComponent<Arrow1>();
    worldArrow->arrow = world.model;
    // The pad to world w + 1 is child w + 1 of the world pads.
    for (int w = 0; w <= Arrow1::kLastGuidedWorld && w + 1 < groups_.worldPads->childCount(); ++w) {
        worldArrow->targets.emplace_back(groups_.worldPads->GetChild(w + 1));
    }
}

// Collects what the tutorial arrow points at, step by step. Pads are looked up by path and zombie
// places by index, so this depends on the names given in BuildPads and on the order kept in
// BuildWorldLayout.
std::vector<GameObject*> GameSceneBuilder::TutorialTargets() const {
    const auto pad = [this](size_t world, const char* name) {
        return scene_.FindByPath(Numbered("World", world) + "/" + name);
    };
    // The index is not checked here: the first world needs at least six places for place 5, and
    // the second at least four for place 3.
    const auto place = [this](size_t world, int index) {
        return groups_.zombiePlaces->GetChild(static_cast<int>(world))->GetChild(index);
    };
    // The first hostage waits at the place farthest from the base, where the hero starts.
    GameObject* places = groups_.zombiePlaces->GetChild(0);
    // Starts from place 0, so the first world must have at least one. On equal distances the
    // earlier place wins, as only a greater distance replaces it.
    GameObject* farthest = places->GetChild(0);
    for (int i = 1; i < places->childCount(); ++i) {
        const glm::vec3 base = map_.worlds[0].base;
        if (glm::distance(places->GetChild(i)->position(), base) > glm::distance(farthest->position(), base))
            farthest = places->GetChild(i);
    }
    // A map with a single world uses that world for steps 6 to 8 as well, so the list keeps its
    // nine entries.
    const size_t second = map_.worlds.size() > 1 ? 1 : 0;
    return {
        farthest,                         // 0: a hostage waits
        pad(0, "BuilderPad"),             // 1: it follows; the builder pad shows the hiring
        place(0, 5),                      // 2: the next hostage waits at place 5
        pad(0, "MinerPad"),               // 3: it follows; the miner pad
        place(0, 0),                      // 4: the waves come; kill for money
        pad(0, "PlayerUpgradePad"),       // 5: money to spend on the hero
        place(second, 3),                 // 6: in the next world a hostage waits at place 3
        pad(second, "SoldierPad"),        // 7: it follows; the soldier pad
        pad(second, "WeaponUpgradePad"),  // 8: the weapon shop ends the tutorial
    };
}

// Hands the finished objects to the registry made at the start. It reads members set by nearly all
// the steps before it, so a step moved behind it would leave null references in the game.
void GameSceneBuilder::WireRegistry() {
    GamePlay& game = *gamePlay_;
    game.zombieParent = zombies_;
    game.hostageParent = hostages_;
    game.weaponsParent = hero_.weaponsParent;
    game.mineCollectPlaceGrandParent = groups_.collectPlaces;
    game.mineGrandParent = groups_.mines;
    game.orderedGemsGrandParent = groups_.gemStacks;
    game.buildingsGrandParent = groups_.buildings;
    game.zombiePlacesGrandParent = groups_.zombiePlaces;
    game.basesGrandParent = groups_.bases;
    game.canvas3D = groups_.canvas3D;
    // Copies the leaves with their null slots, so the pair for world w stays at 2w and 2w + 1.
    game.doors.assign(doors_.begin(), doors_.end());
    game.poolingCrystalsParent = crystalPool_;
    game.poolingMoneysParent = coinPool_;
    for (size_t i = 0; i < map_.palette.size(); ++i) {
        // Material i is palette colour i, under the name "Stickman" and the index; the order must
        // match the palette, from which the hostages and the hero take entries 2 and 3.
        game.stickmanMaterials.push_back(Shapes::Colour(Numbered("Stickman", i), map_.palette[i]));
    }
    // This is the coin under the inactive templates root, not one of the pooled coins given above.
    game.moneyPrefabSerializeable = moneyTemplate_;
    game.helpTextParent = hud_.helpTexts;
    game.healthBarParent = hud_.healthBars;
    game.fogPlane = fog_;
}
