/*
 * Answers questions about the running game by reading its singletons, static fields and scene, and
 * hands back plain values and opaque handles. `Refresh` comes first, while `Playable` holds: when
 * the `GamePlay` instance has changed, it searches the scene once and keeps pads, hostages and the
 * arrow as `Ref`s. Later questions filter those lists by what is active at that moment, while
 * coins, zombies and wall pieces are gathered anew from the scene or from `GamePlay`. Questions
 * about panels and pop-ups build on `Covering` and `OpenPopUp`, and take prices and levels from
 * the label texts.
 */
#include "game/shared/PlayerView.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <string_view>

#include "game/enemies/Enemy.h"
#include "game/player/PlayerController.h"
#include "game/player/UpgradeWeapons.h"
#include "game/shared/ChildPaths.h"
#include "game/shared/Layers.h"
#include "game/ui/Arrow.h"
#include "game/ui/PopUpScript.h"
#include "game/ui/UIManager.h"
#include "game/units/BaseArea.h"
#include "game/units/Hostage.h"
#include "game/units/MineController.h"
#include "game/world/GamePlay.h"
#include "game/world/MoneyScript.h"
#include "game/world/ShopPlane.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// The tags of the hiring pads, by crew.
constexpr std::array<const char*, PlayerView::kCrews> kHiringTags{"Mine", "Builder", "Warrior"};

// The order of `Crew` is the shared key of `kHiringTags`, `hiringPads_` and the arrays in `Hired`
// and `Limit`; a reordered or added crew has to be matched in all of them.
size_t Index(PlayerView::Crew crew) { return static_cast<size_t>(crew); }

// Null counts as not shown, so callers can pass an unset reference or a missing child without
// testing it first.
bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }

// An object without a `RectTransform` gives (0, 0), which looks the same as a real place in the
// corner.
glm::vec2 ScreenAt(const GameObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    return rect ? rect->screenPosition() : glm::vec2(0.0f);
}

// Where those of `objects` that are shown stand.
std::vector<glm::vec3> ShownPositions(const std::vector<Ref<GameObject>>& objects) {
    std::vector<glm::vec3> positions;
    // Hidden and vanished objects are left out, so an index in the result does not match the index
    // in `objects`.
    for (const Ref<GameObject>& entry : objects) {
        if (const GameObject* object = entry.get(); Shown(object)) positions.push_back(object->position());
    }
    return positions;
}

// A price as the label shows it; 0 when it shows none.
int PriceOn(const GameObject* label) {
    const Text* text = label ? label->GetComponent<Text>() : nullptr;
    if (!text || text->text.empty()) return 0;
    try {
        // `stoi` throws on text that starts with no number and on one too large for an int; both
        // end as 0, the same as an empty label.
        return std::stoi(text->text);
    } catch (const std::exception&) {
        return 0;
    }
}

// A level as the label shows it ("LVL" and the number); 0 when it shows none.
int LevelOn(const GameObject* label) {
    constexpr std::string_view kPrefix = "LVL";
    const Text* text = label ? label->GetComponent<Text>() : nullptr;
    // `substr` on a view clamps to the text's length, so a label shorter than the prefix fails the
    // comparison instead of throwing.
    if (!text || std::string_view(text->text).substr(0, kPrefix.size()) != kPrefix) return 0;
    try {
        // `stoi` skips leading blanks: "LVL 7" leaves " 7" and gives 7, while a bare "LVL" leaves
        // nothing, throws and gives 0. `WeaponRows` drops a row at level 0.
        return std::stoi(text->text.substr(kPrefix.size()));
    } catch (const std::exception&) {
        return 0;
    }
}

// The child of `panel` that is open now (offers and cards show one child each).
const GameObject* OpenChild(const GameObject* panel) {
    // A hidden panel may still hold children, so the panel is tested first. Among several shown
    // children the lowest index wins.
    if (!Shown(panel)) return nullptr;
    for (int i = 0; i < panel->childCount(); ++i) {
        if (Shown(panel->GetChild(i))) return panel->GetChild(i);
    }
    return nullptr;
}

// Offers are looked at before cards, the same order as in `Covering`, so both speak of the same
// pop-up when one of each is open.
const GameObject* OpenPopUp() {
    const PopUpScript* popUp = PopUpScript::instance.get();
    if (!popUp) return nullptr;
    if (const GameObject* offer = OpenChild(popUp->rewardedVideosPanel.get())) return offer;
    return OpenChild(popUp->tutorialsPanel.get());
}

}  // namespace

PlayerView::Handle::Handle(const GameObject* object) : object_(object) {}

// The hero and the game are tested before `dead` is read, and this answer is what lets `hero`,
// `base` and the other questions that dereference those instances go without null checks of their
// own.
bool PlayerView::Playable() const {
    const PlayerController* player = PlayerController::instance.get();
    return player && GamePlay::instance && !player->dead && !UIManager::panelActive && Time::timeScale() != 0.0f;
}

bool PlayerView::Refresh() {
    // The instance is the only sign of a new game: things added to the scene later under the same
    // `GamePlay` do not enter the lists. `game_` is dereferenced below, so an instance must exist,
    // which `Playable` ensures.
    if (game_ == GamePlay::instance.get()) return false;
    game_ = GamePlay::instance;
    pads_.clear();
    hostages_.clear();
    const Scene& scene = game_->gameObject().scene();
    for (ShopPlane* pad : scene.FindObjectsOfType<ShopPlane>(true)) pads_.emplace_back(pad);
    for (::Hostage* hostage : scene.FindObjectsOfType<::Hostage>(true)) hostages_.emplace_back(&hostage->gameObject());
    arrow_ = scene.FindObjectOfType<Arrow>(true);
    for (size_t crew = 0; crew < kCrews; ++crew) {
        hiringPads_[crew].clear();
        for (GameObject* pad : scene.FindObjectsWithTag(kHiringTags[crew])) hiringPads_[crew].emplace_back(pad);
    }
    rewardPads_.clear();
    decoyPads_.clear();
    for (GameObject* pad : scene.FindObjectsWithTag("Reward")) rewardPads_.emplace_back(pad);
    for (GameObject* pad : scene.FindObjectsWithTag("MineExplosion")) decoyPads_.emplace_back(pad);
    // Looked for in the whole scene once, hidden ones too: a walk over every object (and every coin
    // lying about) at each question would cost more than the rest of the view.
    shopPads_.clear();
    for (const auto& [tag, opens] :
         {std::pair{"PlayerUpgrade", Overlay::HeroShop}, {"WeaponUpgrade", Overlay::WeaponShop}}) {
        for (GameObject* pad : scene.FindObjectsWithTag(tag, true)) shopPads_.emplace_back(pad, opens);
    }
    return true;
}

// Dereferences the hero unchecked. Full health is a static of the class, while health and shooting
// distance belong to this hero.
PlayerView::Hero PlayerView::hero() const {
    const PlayerController& player = *PlayerController::instance;
    return {player.gameObject().position(), player.health, PlayerController::fullHealth, player.distanceToShot};
}

glm::vec3 PlayerView::base() const {
    const GameObject* base = GamePlay::instance->bases.get();
    return base ? base->position() : hero().position;
}

float PlayerView::HealingReach() const {
    const GameObject* base = GamePlay::instance->bases.get();
    const BaseArea* area = base ? base->GetComponentInChildren<BaseArea>() : nullptr;
    const BoxCollider* box = area ? area->GetComponent<BoxCollider>() : nullptr;
    // The shorter side sets the reach, so that it holds along both axes: a box of 8 by 6 gives 3.
    return box ? 0.5f * std::min(box->size().x, box->size().z) : 0.0f;
}

float PlayerView::RewardFillSeconds() const { return PlayerController::kRewardFillSeconds; }

int PlayerView::Balance(Currency currency) const {
    return currency == Currency::Gems ? UIManager::gemAmount : UIManager::moneyAmount;
}

std::vector<PlayerView::Pad> PlayerView::Pads() const {
    std::vector<Pad> pads;
    for (const Ref<ShopPlane>& entry : pads_) {
        const ShopPlane* pad = entry.get();
        // A price of 0 or less means nothing is left to pay, so such a pad is dropped even while
        // it is still active.
        if (!pad || !pad->isActiveAndEnabled() || pad->price <= 0) continue;
        // Any target other than `Tower` is reported as `NewWorld`, so a further kind of target
        // would need a case of its own here.
        pads.push_back({pad->gameObject().position(), pad->price, pad->isCrystal ? Currency::Gems : Currency::Money,
                        pad->target == ShopPlane::Target::Tower ? Purchase::Tower : Purchase::NewWorld});
    }
    return pads;
}

std::vector<glm::vec3> PlayerView::HiringPads(Crew crew) const { return ShownPositions(hiringPads_[Index(crew)]); }

std::vector<glm::vec3> PlayerView::RewardPads() const {
    std::vector<glm::vec3> pads = ShownPositions(rewardPads_);
    // Decoy pads are appended after the money piles, so the two groups do not mix, and a caller
    // can tell a decoy by looking for its position in `DecoyMinePads`.
    const std::vector<glm::vec3> decoys = DecoyMinePads();
    pads.insert(pads.end(), decoys.begin(), decoys.end());
    return pads;
}

std::vector<glm::vec3> PlayerView::DecoyMinePads() const { return ShownPositions(decoyPads_); }

bool PlayerView::DecoyMineSet() const { return MineController::isMineActive; }

size_t PlayerView::Hired(Crew crew) const {
    const GamePlay& game = *GamePlay::instance;
    // Holds pointers to the lists in `Crew` order, so choosing one copies none of them.
    const std::array<const std::vector<Ref<GameObject>>*, kCrews> hired{&game.miners, &game.builders, &game.soldiers};
    return hired[Index(crew)]->size();
}

int PlayerView::Limit(Crew crew) const {
    const std::array<int, kCrews> limits{GamePlay::minerLimit, GamePlay::builderLimit, GamePlay::soldierLimit};
    return limits[Index(crew)];
}

bool PlayerView::Followed() const {
    // The list alone does not settle it: an entry counts only while its object exists and is
    // active.
    for (const Ref<GameObject>& follower : GamePlay::instance->savedHostages) {
        if (follower && follower->activeInHierarchy()) return true;
    }
    return false;
}

std::optional<glm::vec3> PlayerView::GemStack() const {
    const GamePlay& game = *GamePlay::instance;
    // Both are needed: gems still uncollected, and a place in this world where they lie.
    if (game.collectedCrystals <= 0 || !game.mineCollectPlace) return std::nullopt;
    return game.mineCollectPlace->position();
}

// In this class plain `Hostage` is the nested struct handed out, and `::Hostage` is the game's
// behaviour it is read from.
std::vector<PlayerView::Hostage> PlayerView::Hostages() const {
    std::vector<Hostage> waiting;
    for (const Ref<GameObject>& entry : hostages_) {
        const GameObject* object = entry.get();
        const ::Hostage* hostage = object ? object->GetComponent<::Hostage>() : nullptr;
        // An object whose behaviour is missing, switched off or already rescued stays in
        // `hostages_` and is only passed over, so it is reported again if it becomes a waiting
        // hostage later.
        if (!hostage || hostage->isRescued || !hostage->isActiveAndEnabled()) continue;
        waiting.push_back({object->position(), Handle(object)});
    }
    return waiting;
}

std::vector<PlayerView::Coin> PlayerView::Coins() const {
    // Dropped coins are roots of the scene. Cheapest tests first: this runs over every root.
    const Scene& scene = GamePlay::instance->gameObject().scene();
    std::vector<Coin> coins;
    for (int i = 0; i < scene.rootCount(); ++i) {
        const GameObject* root = scene.GetRoot(i);
        // An object whose destruction has been requested can still be found among the roots, so it
        // is passed over to keep a spent coin out of the list.
        if (!MoneyScript::IsMoney(*root) || !root->activeInHierarchy() || root->destroyRequested()) continue;
        const MoneyScript* coin = root->GetComponent<MoneyScript>();
        if (!coin || !coin->canMove) continue;
        // A root's local position is its world position.
        coins.push_back({root->localPosition(), static_cast<float>(coin->MoneyDistance()), Handle(root)});
    }
    return coins;
}

std::vector<glm::vec3> PlayerView::Zombies() const {
    std::vector<glm::vec3> living;
    for (const Ref<GameObject>& entry : GamePlay::instance->zombies) {
        const GameObject* zombie = entry.get();
        if (!zombie || !zombie->activeInHierarchy()) continue;
        const Enemy* enemy = zombie->GetComponent<Enemy>();
        // A zombie can be dead while its object is still active and listed, so the `dead` flag
        // decides as well.
        if (enemy && !enemy->dead) living.push_back(zombie->position());
    }
    return living;
}

const std::vector<PlayerView::WallPiece>& PlayerView::Walls() const {
    const GamePlay& game = *GamePlay::instance;
    const GameObject* structures = game.buildingsParent.get();
    walls_.clear();
    // Without a base the list stays empty, even if the world has structures.
    if (!structures || !game.bases) return walls_;
    for (int i = 0; i < structures->childCount(); ++i) {
        const GameObject* piece = structures->GetChild(i);
        // Unbuilt pieces are listed too, with `standing` false. `activeSelf` reads the piece's own
        // switch, so a hidden parent does not make a wall look unbuilt. The layer alone tells a
        // gate from a wall.
        walls_.push_back({piece->position(), piece->activeSelf(), piece->layer() == Layers::kGate});
    }
    return walls_;
}

PlayerView::Overlay PlayerView::Covering() const {
    // Pop-ups are tested before `panelActive`, so one is reported whether or not a HUD panel is
    // open beneath it.
    if (const PopUpScript* popUp = PopUpScript::instance.get()) {
        if (OpenChild(popUp->rewardedVideosPanel.get())) return Overlay::Offer;
        if (OpenChild(popUp->tutorialsPanel.get())) return Overlay::Card;
    }
    const UIManager* ui = UIManager::uIManager.get();
    if (!ui || !UIManager::panelActive) return Overlay::None;
    if (Shown(ui->playerShop.get())) return Overlay::HeroShop;
    if (Shown(ui->weaponShop.get())) return Overlay::WeaponShop;
    return Shown(ui->settingsBG.get()) ? Overlay::Settings : Overlay::None;
}

std::vector<PlayerView::ScreenButton> PlayerView::HeroShopButtons() const {
    std::vector<ScreenButton> buttons;
    if (Covering() != Overlay::HeroShop || !PlayerController::instance) return buttons;
    const auto& upgrades = PlayerController::instance->playerUpgradeButtons;
    // Only the first three entries are read. A missing button is left out rather than given an
    // empty place, so the result can be shorter than three.
    for (size_t i = 0; i < 3 && i < upgrades.size(); ++i) {
        if (const ::Button* button = upgrades[i].get()) {
            buttons.push_back({ScreenAt(button->gameObject()), PriceOn(button->gameObject().GetChild(0))});
        }
    }
    return buttons;
}

std::vector<PlayerView::WeaponRow> PlayerView::WeaponRows() const {
    std::vector<WeaponRow> shown;
    const UpgradeWeapons* weapons = GamePlay::instance ? GamePlay::instance->GetComponent<UpgradeWeapons>() : nullptr;
    const GameObject* rows = weapons ? weapons->weaponsParentUI.get() : nullptr;
    if (Covering() != Overlay::WeaponShop || !rows) return shown;
    // Stops at the shorter of the two lists, since a row's index is also its weapon's index into
    // `damageOfWeapons`.
    for (int i = 0; i < rows->childCount() && i < static_cast<int>(weapons->damageOfWeapons.size()); ++i) {
        const GameObject& row = *rows->GetChild(i);
        const GameObject* select = ChildPaths::kWeaponSelect.From(row);
        const GameObject* pay = ChildPaths::kWeaponPay.From(row);
        const int level = LevelOn(ChildPaths::kWeaponLevel.From(row));
        // Rows are skipped, not blanked, so a caller must use `weapon` and not the position in the
        // result: with row 1 of three locked, the result holds weapons 0 and 2.
        if (!select || !pay || level <= 0 || Shown(ChildPaths::kWeaponLock.From(row))) continue;
        const int base = weapons->damageOfWeapons[static_cast<size_t>(i)];
        // Both damages come from the weapon's base damage and the level on the label: a row at
        // level 4 gives the damage at 4 and at 5. The select button carries no price, hence its 0.
        shown.push_back({i, level, Shown(ChildPaths::kWeaponSelected.From(row)), UpgradeWeapons::DamageAt(base, level),
                         UpgradeWeapons::DamageAt(base, level + 1), ScreenButton{ScreenAt(*select), 0},
                         ScreenButton{ScreenAt(*pay), PriceOn(ChildPaths::kWeaponPrice.From(row))}});
    }
    return shown;
}

std::optional<glm::vec2> PlayerView::WatchButton() const {
    // `OpenPopUp` would also return a card, so the overlay is checked first. Once it is `Offer`,
    // the pop-up found below is that offer.
    if (Covering() != Overlay::Offer) return std::nullopt;
    const GameObject* watch = OpenPopUp() ? OpenPopUp()->Find("Watch") : nullptr;
    return watch ? std::optional(ScreenAt(*watch)) : std::nullopt;
}

std::optional<glm::vec2> PlayerView::PopUpCloseButton() const {
    // Serves offers and cards alike, as it does not ask which kind is open.
    const GameObject* close = OpenPopUp() ? OpenPopUp()->Find("Close") : nullptr;
    return close ? std::optional(ScreenAt(*close)) : std::nullopt;
}

bool PlayerView::Opening() const {
    const GameObject* grown = nullptr;
    if (const GameObject* popUp = OpenPopUp()) {
        // The pop-up is a child of its panel, and the panel's scale is the one measured.
        grown = popUp->parent();
    } else if (UIManager::uIManager && UIManager::panelActive) {
        const UIManager& ui = *UIManager::uIManager;
        // For the settings, the background tells whether they are open, but the inner panel is the
        // one whose scale is measured. A shown shop then takes the place of this choice.
        grown = Shown(ui.settingsBG.get()) ? ui.settingsPanel.get() : nullptr;
        if (Shown(ui.playerShop.get())) grown = ui.playerShop.get();
        if (Shown(ui.weaponShop.get())) grown = ui.weaponShop.get();
    }
    // It grows in past its size and settles back (OutBack): until then its buttons are off their places.
    return grown && std::abs(grown->localScale().x - 1.0f) > 0.001f;
}

std::vector<PlayerView::ShopPad> PlayerView::ShopPads() const {
    std::vector<ShopPad> pads;
    // Gives nothing before the first `Refresh`, or once the game it listed is gone.
    if (!game_) return pads;
    for (const auto& [entry, opens] : shopPads_) {
        if (const GameObject* pad = entry.get(); pad && pad->activeInHierarchy())
            pads.push_back({pad->position(), opens});
    }
    return pads;
}

std::optional<PlayerView::GuideArrow> PlayerView::TutorialArrow() const {
    const GameObject* model = arrow_ ? arrow_->arrow.get() : nullptr;
    if (!Shown(model) || !PlayerController::instance) return std::nullopt;
    // The arrow hovers on the line from the hero toward its target.
    const glm::vec3 away = model->position() - PlayerController::instance->gameObject().position();
    const glm::vec3 flat(away.x, 0.0f, away.z);
    // This close to the hero the offset gives no dependable direction, and a zero vector cannot be
    // normalized.
    if (glm::length(flat) < 0.1f) return std::nullopt;
    // With the hero at the origin and the arrow at (3, 2, 4), the flat offset is (3, 0, 4) of
    // length 5, so it points along (0.6, 0, 0.8). The position keeps its height.
    return GuideArrow{model->position(), glm::normalize(flat)};
}
