#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

class GameObject;

/// A path of child indices from an object down to one of its descendants: {0, 1} is child 1 of
/// child 0, the empty path the object itself.
class ChildPath {
public:
    static constexpr int kMaxDepth = 12;

    constexpr ChildPath(std::initializer_list<int> steps) {
        for (int step : steps) steps_[static_cast<std::size_t>(depth_++)] = step;
    }
    /// This path, then `more` from where it ends.
    constexpr ChildPath operator+(const ChildPath& more) const {
        ChildPath joined = *this;
        for (int i = 0; i < more.depth_; ++i)
            joined.steps_[static_cast<std::size_t>(joined.depth_++)] = more.steps_[static_cast<std::size_t>(i)];
        return joined;
    }
    constexpr bool operator==(const ChildPath&) const = default;

    /// The descendant of `from` at this path, or null as soon as a step is missing. O(depth).
    GameObject* From(const GameObject& from) const;

private:
    std::array<int, kMaxDepth> steps_{};
    int depth_ = 0;
};

/// The child paths that the game's rules follow into the prefabs, named once for the prefabs,
/// the rules and the scene's checks.
namespace ChildPaths {

// The stickman model shared by the hero, the hostages and the units made from them, from the model.
inline constexpr ChildPath kStickmanBody{1};        // the body mesh, painted in the palette colours
inline constexpr ChildPath kSpine2{0, 0, 2, 0, 0};  // Armature / Hips / Spine / Spine1 / Spine2
inline constexpr ChildPath kLeftHand = kSpine2 + ChildPath{0, 0, 0};
inline constexpr ChildPath kHeadTop = kSpine2 + ChildPath{1, 0, 0};
inline constexpr ChildPath kRightHand = kSpine2 + ChildPath{2, 0, 0};

// A hostage, and the miner, builder or soldier made from it.
inline constexpr ChildPath kUnitModel{0};
inline constexpr ChildPath kUnitBullets{1};
inline constexpr ChildPath kUnitSpawnEffect{2};
inline constexpr ChildPath kUnitBody = kUnitModel + kStickmanBody;
inline constexpr ChildPath kMinerHelmet = kUnitModel + kHeadTop + ChildPath{0};
inline constexpr ChildPath kBuilderHelmet = kUnitModel + kHeadTop + ChildPath{1};
inline constexpr ChildPath kSoldierHelmet = kUnitModel + kHeadTop + ChildPath{2};
inline constexpr ChildPath kHammer = kUnitModel + kLeftHand + ChildPath{0};
inline constexpr ChildPath kPickaxe = kUnitModel + kRightHand + ChildPath{0};
inline constexpr ChildPath kGem = kUnitModel + kRightHand + ChildPath{1};
inline constexpr ChildPath kSoldierGun = kUnitModel + kRightHand + ChildPath{2};
inline constexpr ChildPath kSoldierMuzzle = kSoldierGun + ChildPath{0};

// The hero.
inline constexpr ChildPath kHeroBullets{0};
inline constexpr ChildPath kHeroModel{1};
inline constexpr ChildPath kHeroBody = kHeroModel + kStickmanBody;
/// From each weapon of the hero's weapon holder: where its bullets leave.
inline constexpr ChildPath kWeaponMuzzle{0};

// A row of the weapon panel (child i of the panel is weapon i's): the select button, the selection
// marker, the pay button with its price, the free button, the lock and the level label.
inline constexpr ChildPath kWeaponSelect{0};
inline constexpr ChildPath kWeaponSelected{1};
inline constexpr ChildPath kWeaponPay{2};
inline constexpr ChildPath kWeaponPrice = kWeaponPay + ChildPath{0};
inline constexpr ChildPath kWeaponFree{3};
inline constexpr ChildPath kWeaponLock{4};
inline constexpr ChildPath kWeaponLevel{5};

// A zombie.
inline constexpr ChildPath kZombieBody{1};

// A tower's machine gun: the head turns to the target, the barrel pitches under it.
inline constexpr ChildPath kGunHead{1};
inline constexpr ChildPath kGunBarrel = kGunHead + ChildPath{0};

// A reward pile: the pad (its progress ring on its child 0), the pickups, the sign.
inline constexpr ChildPath kPileRewardPad{0, 0};
inline constexpr ChildPath kPadRing{0};
inline constexpr ChildPath kPilePickups{1};
inline constexpr ChildPath kPileSign{2};

// The ad break's chest: Body / Frame / Inside / Tray / Coins.
inline constexpr ChildPath kChestCoins{0, 0, 1, 0, 1};

}  // namespace ChildPaths
