#pragma once

#include <array>
#include <string>

#include "game/shared/WeaponTable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/StaticReset.h"

class GameObject;

/// The six weapons of the hero: the selected weapon shown in his hand, its muzzle point and
/// damage, and the weapon panel (select, buy a level for money, or a level for a rewarded ad).
/// Sits on the world registry's object.
class UpgradeWeapons : public Behaviour {
public:
    Ref<GameObject> curentWeapon;
    /// The selected weapon, 0 to 5 (`WeaponTable::kBazooka` is the bazooka).
    inline static int weaponIndex = 0;
    std::array<int, WeaponTable::kCount> damageOfWeapons{};
    std::array<int, WeaponTable::kCount> upgradePrices{};
    Ref<GameObject> weaponsParentUI;  // (scene) child i is the row of weapon i
    std::string upgradePay;           // (scene) sprite of a pay-upgrade button
    std::string upgradeFree;          // (scene) sprite of a free-upgrade button

    inline static StaticReset resetStatics{[] { weaponIndex = 0; }};

    /// Unlocks the rows of weapons 0 to the stored world index.
    void SetOpenWeapons();
    /// Damage of one bullet of a weapon of base damage `base` at `level`: each level adds a fifth
    /// of the base, rounded down as a whole.
    static int DamageAt(int base, int level) { return base + (base * (level - 1)) / 5; }

protected:
    void Start() override;

private:
    void SetWeapon(int index);
    void UpgradeWeapon(int index);
    void UpgradeWeaponReward(int index);
    void GetWeapon();
    void SetDamage();
    void SetButtons();
    void SetPrices();
    /// One more stored level of weapon `index`, then the new damage, prices and selection.
    void RaiseLevel(int index);
};
