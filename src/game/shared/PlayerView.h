#pragma once

#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

class Arrow;
class GameObject;
class GamePlay;
class ShopPlane;

/// What a player could see on the screen of the running game, and nothing more: the hero and his
/// health, the base and its walls, the priced pads and what they buy, the hiring pads, hostages
/// waiting, coins lying on the ground, living zombies and the balances on the HUD. Read-only; it
/// reads the current `GamePlay`, `PlayerController` and `UIManager` afresh at every question.
class PlayerView {
public:
    /// Tells one thing on the screen from another and whether it is still in play; gives no
    /// access to the thing itself.
    class Handle {
    public:
        Handle() = default;
        explicit Handle(const GameObject* object);
        /// True while the thing still exists.
        explicit operator bool() const { return static_cast<bool>(object_); }
        bool operator==(const Handle& other) const { return object_ == other.object_; }

    private:
        Ref<const GameObject> object_;
    };

    struct Hero {
        glm::vec3 position{0.0f};
        int health = 0;
        int fullHealth = 0;
        float shootingReach = 0.0f;  // he shoots at zombies this near
    };

    enum class Currency { Money, Gems };
    enum class Purchase { Tower, NewWorld };

    /// A pad with a price still to pay; the hero pays into it standing on it with the finger lifted.
    struct Pad {
        glm::vec3 position{0.0f};
        int price = 0;
        Currency currency = Currency::Money;
        Purchase buys = Purchase::Tower;
    };

    /// The workforce, in the order the hiring pads are laid out.
    enum class Crew { Miners, Builders, Soldiers };
    static constexpr size_t kCrews = 3;

    struct Hostage {
        glm::vec3 position{0.0f};
        Handle handle;
    };

    /// A coin on the ground that flies to the hero once he is within `reach` (measured in space).
    struct Coin {
        glm::vec3 position{0.0f};
        float reach = 0.0f;
        Handle handle;
    };

    /// One piece of the current world's walls: a wall or a gate leaf, standing or not yet built.
    struct WallPiece {
        glm::vec3 position{0.0f};
        bool standing = false;
        bool gate = false;
    };

    /// What covers the game, if anything: a panel of the HUD or a pop-up.
    enum class Overlay { None, Settings, HeroShop, WeaponShop, Offer, Card };

    /// A button on the screen: where to tap it (pixels, y up) and the price on it, if it shows one.
    struct ScreenButton {
        glm::vec2 at{0.0f};
        int price = 0;
    };

    /// False while nothing can be played: no game or hero, the hero down, a panel open, the game
    /// frozen (loading cover, ads).
    bool Playable() const;
    /// Looks the fixed sets (pads, hiring pads, hostages) up again when the game is a new one
    /// since the last call, and says so. Call once per frame while `Playable`.
    bool Refresh();

    /// Only while `Playable`.
    Hero hero() const;
    /// The current world's base; the hero's position when the world has none.
    glm::vec3 base() const;
    /// How far from the base's middle, along either axis, its healing area reaches; 0 without one.
    float HealingReach() const;
    /// How long the hero stands on a reward pad before its ad plays (its ring fills meanwhile).
    float RewardFillSeconds() const;
    int Balance(Currency currency) const;

    /// Pads with a price still to pay, in the scene's order.
    std::vector<Pad> Pads() const;
    /// The active hiring pads of `crew`, in the scene's order.
    std::vector<glm::vec3> HiringPads(Crew crew) const;
    /// The active reward pads (money piles and the decoy mine) that a watched ad pays out on, in
    /// the scene's order.
    std::vector<glm::vec3> RewardPads() const;
    /// The active decoy-mine pads among them.
    std::vector<glm::vec3> DecoyMinePads() const;
    /// True while a decoy mine lies waiting to blow up, drawing every zombie to itself.
    bool DecoyMineSet() const;
    /// How many of `crew` are hired in the current world.
    size_t Hired(Crew crew) const;
    /// How many of `crew` the current world allows.
    int Limit(Crew crew) const;
    /// True while a rescued hostage follows the hero, waiting to be hired.
    bool Followed() const;
    /// Where the mined gems wait to be picked up, while some do.
    std::optional<glm::vec3> GemStack() const;
    /// Hostages not yet rescued, in the scene's order.
    std::vector<Hostage> Hostages() const;
    /// Coins lying on the ground, ready to fly to the hero; in the scene's order.
    std::vector<Coin> Coins() const;
    /// Living zombies of the current world, in the order they came.
    std::vector<glm::vec3> Zombies() const;
    /// Every piece of the current world's walls, until the next call (asked every frame: the
    /// list keeps its room from one frame to the next).
    const std::vector<WallPiece>& Walls() const;

    // What covers the game. These may be asked while not `Playable`.

    /// The panel or pop-up open now; a pop-up over a panel comes first.
    Overlay Covering() const;
    /// The open hero shop's pay buttons with the prices they show: income, speed and health.
    std::vector<ScreenButton> HeroShopButtons() const;
    /// A row of the open weapon shop that no lock covers: the weapon, the level its label shows,
    /// whether it is the one in hand, the damage of one of its bullets at that level and at the
    /// next (what the player learns by trying them), its select button and its pay button with
    /// the price it shows.
    struct WeaponRow {
        int weapon = 0;
        int level = 1;
        bool selected = false;
        int damage = 0;
        int nextDamage = 0;
        ScreenButton select;
        ScreenButton upgrade;
    };
    std::vector<WeaponRow> WeaponRows() const;
    /// The open pop-up's watch button (offers only) and its close button.
    std::optional<glm::vec2> WatchButton() const;
    std::optional<glm::vec2> PopUpCloseButton() const;
    /// True while the open panel or pop-up is still growing in or settling back to its size (its
    /// buttons are not in place yet).
    bool Opening() const;
    /// A shop pad of the current world: stepping onto it opens its shop.
    struct ShopPad {
        glm::vec3 position{0.0f};
        Overlay opens = Overlay::HeroShop;
    };
    std::vector<ShopPad> ShopPads() const;
    /// Where the tutorial arrow hovers and points, while it shows.
    struct GuideArrow {
        glm::vec3 position{0.0f};
        glm::vec3 pointing{0.0f};  // in the ground plane, unit length
    };
    std::optional<GuideArrow> TutorialArrow() const;

private:
    Ref<GamePlay> game_;  // the game whose fixed sets are listed below
    std::vector<Ref<ShopPlane>> pads_;
    // A unit that falls becomes a hostage again with a new `Hostage` behaviour on the same object,
    // so the objects are kept and the behaviour is looked up at every question.
    std::vector<Ref<GameObject>> hostages_;
    mutable std::vector<WallPiece> walls_;  // what Walls() gave last
    std::array<std::vector<Ref<GameObject>>, kCrews> hiringPads_;
    std::vector<Ref<GameObject>> rewardPads_;
    std::vector<Ref<GameObject>> decoyPads_;
    std::vector<std::pair<Ref<GameObject>, Overlay>> shopPads_;  // hero shop pads first, then weapon shop pads
    Ref<const Arrow> arrow_;
};
