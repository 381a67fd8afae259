#include "game/player/UpgradeWeapons.h"

#include <string>

#include "frame/OVManager.h"
#include "frame/ads/AdsManager.h"
#include "game/player/PlayerController.h"
#include "game/player/SoundManager.h"
#include "game/shared/CappedPrice.h"
#include "game/shared/ChildPaths.h"
#include "game/shared/StoredKeys.h"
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

constexpr int kWeapons = 6;

// Children of a weapon row in the panel.
constexpr int kSelectButton = 0;
constexpr int kSelectionMarker = 1;
constexpr int kPayButton = 2;
constexpr int kFreeButton = 3;
constexpr int kLockOverlay = 4;
constexpr int kLevelLabel = 5;

constexpr int kSelectedSoundBase = 6;
constexpr int kConfirmSound = 14;

int StoredLevel(int weapon) { return Prefs::GetInt(StoredKeys::WeaponLevel(weapon), 1); }

void PlaySound(int index) {
    if (SoundManager::instance) SoundManager::instance->SetVoice(index);
}

GameObject* ChildOf(GameObject* parent, int index) { return parent ? parent->GetChild(index) : nullptr; }

template <class T>
T* ComponentOf(GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void UpgradeWeapons::Start() {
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
    const auto attach = [&self](GameObject* row, int child, void (UpgradeWeapons::*action)(int), int index) {
        if (auto* button = ComponentOf<Button>(ChildOf(row, child))) {
            button->onClick.AddListener([self, action, index] {
                if (self) (self.get()->*action)(index);
            });
        }
    };
    for (int i = 0; i < kWeapons; ++i) {
        GameObject* row = ChildOf(weaponsParentUI.get(), i);
        attach(row, kSelectButton, &UpgradeWeapons::SetWeapon, i);
        attach(row, kPayButton, &UpgradeWeapons::UpgradeWeapon, i);
        attach(row, kFreeButton, &UpgradeWeapons::UpgradeWeaponReward, i);
    }
}

void UpgradeWeapons::GetWeapon() {
    weaponIndex = Prefs::GetInt(StoredKeys::kWeapon, 0);
    PlaySound(weaponIndex + kSelectedSoundBase);

    PlayerController* hero = PlayerController::instance.get();
    if (hero && hero->handAnim) {
        for (int pose = 1; pose <= kWeapons; ++pose) hero->handAnim->ResetTrigger(std::to_string(pose));
        hero->handAnim->SetTrigger(std::to_string(weaponIndex + 1));
    }

    GamePlay* game = GamePlay::instance.get();
    GameObject* model = ChildOf(game ? game->weaponsParent.get() : nullptr, weaponIndex);
    SetShown(curentWeapon ? curentWeapon.get() : model, false);
    curentWeapon = model;
    if (hero) hero->bulletPosition = model ? ChildPaths::kWeaponMuzzle.From(*model) : nullptr;
    SetShown(model, true);

    SetShown(ChildOf(ChildOf(weaponsParentUI.get(), weaponIndex), kSelectionMarker), true);
    SetDamage();
    PlaySound(kConfirmSound);
}

void UpgradeWeapons::SetWeapon(int index) {
    SetShown(ChildOf(ChildOf(weaponsParentUI.get(), weaponIndex), kSelectionMarker), false);
    Prefs::SetInt(StoredKeys::kWeapon, index);
    GetWeapon();
}

void UpgradeWeapons::SetDamage() {
    if (weaponIndex < 0 || weaponIndex >= kWeapons) return;
    PlayerController::damage = DamageAt(damageOfWeapons[static_cast<size_t>(weaponIndex)], StoredLevel(weaponIndex));
}

void UpgradeWeapons::SetPrices() {
    for (int i = 0; i < kWeapons; ++i) {
        upgradePrices[static_cast<size_t>(i)] = CappedPrice(int64_t{GamePlay::NiceNumber(StoredLevel(i) + i)} * 10);
    }
    for (int i = 0; i < kWeapons; ++i) {
        GameObject* row = ChildOf(weaponsParentUI.get(), i);
        GameObject* payButton = ChildOf(row, kPayButton);
        Image* freeImage = ComponentOf<Image>(ChildOf(row, kFreeButton));
        if (freeImage && freeImage->sprite != upgradeFree) {
            freeImage->sprite = upgradeFree;
            if (Image* payImage = ComponentOf<Image>(payButton)) payImage->sprite = upgradePay;
        }
        if (Text* price = ComponentOf<Text>(ChildOf(payButton, 0))) {
            price->text = std::to_string(upgradePrices[static_cast<size_t>(i)]);
        }
        if (Text* level = ComponentOf<Text>(ChildOf(row, kLevelLabel)))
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
    SetDamage();
    SetPrices();
    SetWeapon(index);
}

void UpgradeWeapons::SetOpenWeapons() {
    const int world = StoredWorld();
    for (int i = 0; i <= world; ++i) SetShown(ChildOf(ChildOf(weaponsParentUI.get(), i), kLockOverlay), false);
}
