/*
 * Keeps the hero's weapon choice and weapon levels in the stored preferences and carries them over
 * to the game: the model in his hand, the muzzle, the damage and the panel rows. Start wires the
 * buttons and applies the stored state. After that a select button goes through SetWeapon to
 * GetWeapon, while a paid or free upgrade goes through RaiseLevel, which ends in SetWeapon as
 * well.
 */
#include "game/player/UpgradeWeapons.h"

#include <string>

#include "frame/OVManager.h"
#include "frame/ads/AdsManager.h"
#include "game/player/PlayerController.h"
#include "game/player/SoundManager.h"
#include "game/shared/CappedPrice.h"
#include "game/shared/ChildPaths.h"
#include "game/shared/Sounds.h"
#include "game/shared/StoredKeys.h"
#include "game/shared/WeaponTable.h"
#include "game/ui/GameTexts.h"
#include "game/ui/Notices.h"
#include "game/ui/UIManager.h"
#include "game/world/GamePlay.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kWeapons = WeaponTable::kCount;

int StoredLevel(int weapon) { return Prefs::GetInt(StoredKeys::WeaponLevel(weapon), 1); }

void PlaySound(int index) {
    if (SoundManager::instance) SoundManager::instance->SetVoice(index);
}

GameObject* ChildOf(GameObject* parent, int index) { return parent ? parent->GetChild(index) : nullptr; }

GameObject* Below(GameObject* parent, const ChildPath& path) { return parent ? path.From(*parent) : nullptr; }

template <class T>
T* ComponentOf(GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void UpgradeWeapons::Start() {
    // The base damages must be there before GetWeapon, which works out the hero's damage from
    // them.
    damageOfWeapons = {35, 25, 35, 70, 65, 50};
    upgradePrices = {};
    SetButtons();
    GetWeapon();
    SetPrices();
    SetOpenWeapons();
}

void UpgradeWeapons::SetButtons() {
    // A button may outlive this behaviour, so its action holds a weak reference.
    const Ref<UpgradeWeapons> self(this);
    const auto attach = [&self](GameObject* row, const ChildPath& child, void (UpgradeWeapons::*action)(int),
                                int index) {
        // A missing row, child or button comes through the helpers as nullptr and is simply left
        // without an action.
        if (auto* button = ComponentOf<Button>(Below(row, child))) {
            button->onClick.AddListener([self, action, index] {
                if (self) (self.get()->*action)(index);
            });
        }
    };
    for (int i = 0; i < kWeapons; ++i) {
        GameObject* row = ChildOf(weaponsParentUI.get(), i);
        attach(row, ChildPaths::kWeaponSelect, &UpgradeWeapons::SetWeapon, i);
        attach(row, ChildPaths::kWeaponPay, &UpgradeWeapons::UpgradeWeapon, i);
        attach(row, ChildPaths::kWeaponFree, &UpgradeWeapons::UpgradeWeaponReward, i);
    }
}

void UpgradeWeapons::GetWeapon() {
    weaponIndex = Prefs::GetInt(StoredKeys::kWeapon, 0);
    PlaySound(Sounds::kWeaponChosen + weaponIndex);

    PlayerController* hero = PlayerController::instance.get();
    if (hero && hero->handAnim) {
        // Triggers "1" to "6" stand for weapons 0 to 5. All are reset first, so that an earlier
        // choice the animator has not used yet cannot win over this one.
        for (int pose = 1; pose <= kWeapons; ++pose) hero->handAnim->ResetTrigger(std::to_string(pose));
        hero->handAnim->SetTrigger(std::to_string(weaponIndex + 1));
    }

    GamePlay* game = GamePlay::instance.get();
    GameObject* model = ChildOf(game ? game->weaponsParent.get() : nullptr, weaponIndex);
    // On the first call there is no current model yet, so the new one is hidden and then shown
    // below. Hiding comes first because a weapon chosen again is both the old and the new one.
    SetShown(curentWeapon ? curentWeapon.get() : model, false);
    curentWeapon = model;
    if (hero) hero->bulletPosition = model ? ChildPaths::kWeaponMuzzle.From(*model) : nullptr;
    SetShown(model, true);

    SetShown(Below(ChildOf(weaponsParentUI.get(), weaponIndex), ChildPaths::kWeaponSelected), true);
    SetDamage();
    PlaySound(Sounds::kConfirm);
}

void UpgradeWeapons::SetWeapon(int index) {
    // Clears the mark of the old weapon, so it must run before GetWeapon overwrites `weaponIndex`.
    SetShown(Below(ChildOf(weaponsParentUI.get(), weaponIndex), ChildPaths::kWeaponSelected), false);
    Prefs::SetInt(StoredKeys::kWeapon, index);
    GetWeapon();
}

void UpgradeWeapons::SetDamage() {
    // The index comes from the store, so it is checked before it is used on the table.
    if (weaponIndex < 0 || weaponIndex >= kWeapons) return;
    // Weapon 0 with base 35 at level 3 gives 35 + 35 * 2 / 5 = 49.
    PlayerController::damage = DamageAt(damageOfWeapons[static_cast<size_t>(weaponIndex)], StoredLevel(weaponIndex));
}

void UpgradeWeapons::SetPrices() {
    for (int i = 0; i < kWeapons; ++i) {
        // The price depends on level plus place in the list: weapon 2 at level 1 costs the same as
        // weapon 0 at level 3, both from NiceNumber(3).
        upgradePrices[static_cast<size_t>(i)] = CappedPrice(int64_t{GamePlay::NiceNumber(StoredLevel(i) + i)} * 10);
    }
    for (int i = 0; i < kWeapons; ++i) {
        GameObject* row = ChildOf(weaponsParentUI.get(), i);
        GameObject* payButton = Below(row, ChildPaths::kWeaponPay);
        Image* freeImage = ComponentOf<Image>(Below(row, ChildPaths::kWeaponFree));
        if (freeImage && freeImage->sprite != upgradeFree) {
            freeImage->sprite = upgradeFree;
            if (Image* payImage = ComponentOf<Image>(payButton)) payImage->sprite = upgradePay;
        }
        if (Text* price = ComponentOf<Text>(Below(row, ChildPaths::kWeaponPrice))) {
            price->text = std::to_string(upgradePrices[static_cast<size_t>(i)]);
        }
        if (Text* level = ComponentOf<Text>(Below(row, ChildPaths::kWeaponLevel)))
            level->text = "LVL" + std::to_string(StoredLevel(i));
    }
}

void UpgradeWeapons::UpgradeWeapon(int index) {
    const int price = upgradePrices[static_cast<size_t>(index)];
    if (UIManager::moneyAmount < price) return;
    UIManager::SetMoney(-price);
    RaiseLevel(index);
}

void UpgradeWeapons::UpgradeWeaponReward(int index) {
    Orvane::Playkit::OVManager* frame = Orvane::Playkit::OVManager::instance.get();
    if (!frame || !frame->adsManager) return;
    const Ref<UpgradeWeapons> self(this);
    frame->adsManager->ShowRewarded([self, index](bool ok) {
        if (ok && self) self->RaiseLevel(index);
    });
}

void UpgradeWeapons::RaiseLevel(int index) {
    Prefs::SetInt(StoredKeys::WeaponLevel(index), StoredLevel(index) + 1);
    Notices::Note(GameTexts::Say("WEAPON LEVEL {n}", StoredLevel(index)));
    // This still works on the weapon in hand. SetWeapon below then selects the raised weapon, so
    // an upgrade also puts it in the hero's hand and sets its damage.
    SetDamage();
    SetPrices();
    SetWeapon(index);
}

void UpgradeWeapons::SetOpenWeapons() {
    const int world = StoredWorld();
    // The world index is included, so world 0 opens weapon 0. Locks are hidden here and not put
    // back.
    for (int i = 0; i <= world; ++i) SetShown(Below(ChildOf(weaponsParentUI.get(), i), ChildPaths::kWeaponLock), false);
}
