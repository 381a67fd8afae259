// The autopilot's habits around the panels and pop-ups: shop visits, buying, offers, cards, and
// following the tutorial arrow.
#include <algorithm>
#include <array>
#include <cstdint>

#include "app/Autopilot.h"
#include "game/shared/CappedPrice.h"
#include "game/shared/Steering.h"
#include "game/shared/WeaponTable.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"

namespace {

constexpr long kOverlayEvery = 12;        // frames between two taps on a panel
constexpr long kShopPadPatience = 90;     // frames on a shop pad whose shop does not open
constexpr int kFruitlessTaps = 3;         // taps on a shop's buttons that change nothing before leaving it
constexpr long kShopRest = 40 * 60;       // frames a shop is then left alone; also after a visit
constexpr float kOnPad = 0.6f;            // nearer the pad's centre than this: on it
constexpr float kCloseBandHeight = 0.9f;  // a tap this high up closes the HUD's panels
constexpr float kGuideStride = 4.0f;      // how far ahead along the arrow to walk

size_t ShopIndex(PlayerView::Overlay shop) { return shop == PlayerView::Overlay::WeaponShop ? 1 : 0; }

constexpr size_t kSpeedButton = 1;  // of the hero shop's income, speed and health
constexpr int kSpeedWeight = 2;     // speed is bought only at half the price of the others

// A level that adds less damage per coin than this share of the best one is passed over.
constexpr float kWorthShare = 0.5f;

// The share of a weapon's bullets that hit what it is aimed at, as a player finds it: the
// shotgun's and the rifles' spread lose some, the bazooka's blast takes a crowd.
constexpr std::array<float, WeaponTable::kCount> kHitShare{1.0f, 0.6f, 0.8f, 1.0f, 3.0f, 0.8f};

// Damage dealt per second by `weapon` with bullets of `damage`, for comparing weapons.
float HitsPerSecond(int weapon, int damage) {
    const WeaponTable::Weapon& table = WeaponTable::kWeapons[static_cast<size_t>(weapon)];
    return static_cast<float>(damage) * static_cast<float>(table.bulletsPerShot) * table.shotsPerSecond *
           kHitShare[static_cast<size_t>(weapon)];
}

}  // namespace

bool Autopilot::TapAt(glm::vec2 at) {
    if (fingerDown_) {
        Stand();
        return false;
    }
    // The finger's pixels are those of the reference screen, which a window scales by its height.
    const float toReference = Screen::height() > 0 ? static_cast<float>(InputSystem::kDefaultScreenHeight) /
                                                         static_cast<float>(Screen::height())
                                                   : 1.0f;
    input_.Tap(at.x * toReference, at.y * toReference);
    return true;
}

bool Autopilot::HandleOverlay() {
    using Overlay = PlayerView::Overlay;
    const Overlay open = view_.Covering();
    if (open == Overlay::None) return false;
    goal_ = {};
    if (frame_ < overlayNext_ || view_.Opening()) return true;
    overlayNext_ = frame_ + kOverlayEvery;
    const glm::vec2 topBand{static_cast<float>(Screen::width()) * 0.5f,
                            static_cast<float>(Screen::height()) * kCloseBandHeight};  // screen pixels
    switch (open) {
        case Overlay::Offer:
            // Watch once; an offer still open after that had no ad to show, so close it.
            if (const auto watch = view_.WatchButton(); watch && !offerTried_) {
                offerTried_ = TapAt(*watch);
            } else if (const auto close = view_.PopUpCloseButton()) {
                if (TapAt(*close)) offerTried_ = false;
            }
            break;
        case Overlay::Card:
            if (const auto close = view_.PopUpCloseButton()) TapAt(*close);
            break;
        case Overlay::HeroShop:
        case Overlay::WeaponShop: {
            // A few taps in a row that change nothing (the button does not take them): leave.
            const std::optional<PlayerView::ScreenButton> buy = open == Overlay::HeroShop ? HeroStep() : WeaponStep();
            const int money = view_.Balance(PlayerView::Currency::Money);
            if (buy && fruitlessTaps_ < kFruitlessTaps) {
                if (TapAt(buy->at)) {
                    fruitlessTaps_ = money == moneyAtLastTap_ ? fruitlessTaps_ + 1 : 0;
                    moneyAtLastTap_ = money;
                }
            } else if (TapAt(topBand)) {
                shopRestUntil_[ShopIndex(open)] = frame_ + kShopRest;
                onShopPadSince_ = -1;
                fruitlessTaps_ = 0;
                moneyAtLastTap_ = -1;
            }
            break;
        }
        case Overlay::Settings:
        case Overlay::None:
            TapAt(topBand);
            break;
    }
    return true;
}

std::optional<PlayerView::ScreenButton> Autopilot::HeroStep() {
    // Buttons: income, speed, health. Income pays for itself and health keeps the hero standing;
    // speed comes only when it is much the cheaper.
    const std::vector<PlayerView::ScreenButton> buttons = view_.HeroShopButtons();
    const PlayerView::ScreenButton* wanted = nullptr;
    int wantedWeighed = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Weighed in 64 bits and capped: a stored price near the top must not wrap when doubled.
        const int weighed =
            i == kSpeedButton ? CappedPrice(int64_t{buttons[i].price} * kSpeedWeight) : buttons[i].price;
        if (buttons[i].price > 0 && (!wanted || weighed < wantedWeighed)) {
            wanted = &buttons[i];
            wantedWeighed = weighed;
        }
    }
    if (!wanted) return std::nullopt;
    shopWanted_[ShopIndex(PlayerView::Overlay::HeroShop)] = wanted->price;
    if (wanted->price > view_.Balance(PlayerView::Currency::Money)) return std::nullopt;
    return *wanted;
}

std::optional<PlayerView::ScreenButton> Autopilot::WeaponStep() {
    const std::vector<PlayerView::WeaponRow> rows = view_.WeaponRows();
    const auto inHand = std::find_if(rows.begin(), rows.end(), [](const auto& row) { return row.selected; });
    const float now = inHand == rows.end() ? 0.0f : HitsPerSecond(inHand->weapon, inHand->damage);
    // A stronger weapon already bought is taken up for nothing.
    const PlayerView::WeaponRow* strongest = nullptr;
    for (const PlayerView::WeaponRow& row : rows) {
        if (HitsPerSecond(row.weapon, row.damage) > now &&
            (!strongest || HitsPerSecond(row.weapon, row.damage) > HitsPerSecond(strongest->weapon, strongest->damage)))
            strongest = &row;
    }
    if (strongest) return strongest->select;
    // Else the level that adds the most damage per coin; one much worse than the best is not
    // worth the money that the best is being saved for.
    const int money = view_.Balance(PlayerView::Currency::Money);
    float bestWorth = 0.0f;
    float bestAffordableWorth = 0.0f;
    const PlayerView::WeaponRow* best = nullptr;
    const PlayerView::WeaponRow* affordable = nullptr;
    for (const PlayerView::WeaponRow& row : rows) {
        if (row.upgrade.price <= 0) continue;
        const float worth = (HitsPerSecond(row.weapon, row.nextDamage) - now) / static_cast<float>(row.upgrade.price);
        if (worth <= 0.0f) continue;
        if (worth > bestWorth) {
            bestWorth = worth;
            best = &row;
        }
        if (row.upgrade.price <= money && worth > bestAffordableWorth) {
            bestAffordableWorth = worth;
            affordable = &row;
        }
    }
    if (!best) return std::nullopt;
    shopWanted_[ShopIndex(PlayerView::Overlay::WeaponShop)] = best->upgrade.price;
    if (!affordable || bestAffordableWorth < kWorthShare * bestWorth) return std::nullopt;
    return affordable->upgrade;
}

std::optional<Autopilot::Goal> Autopilot::Shop(glm::vec3 hero, glm::vec3 base) {
    if (Resting(Kind::Shop)) return std::nullopt;
    const int money = view_.Balance(PlayerView::Currency::Money);
    std::optional<Goal> found;
    size_t shop = 0;
    float best = kWorldReach;
    for (const PlayerView::ShopPad& pad : view_.ShopPads()) {
        const size_t index = ShopIndex(pad.opens);
        if (GroundDistance(pad.position, base) > kWorldReach || money < shopWanted_[index] ||
            frame_ < shopRestUntil_[index])
            continue;
        const float d = GroundDistance(pad.position, hero);
        if (d < best) {
            best = d;
            found = Goal{Kind::Shop, pad.position, 0.3f, {}};
            shop = index;
        }
    }
    if (!found) return std::nullopt;
    // Standing on the pad without the shop opening: it is held back; try again later.
    if (GroundDistance(found->point, hero) < kOnPad) {
        if (onShopPadSince_ < 0) onShopPadSince_ = frame_;
        if (frame_ - onShopPadSince_ > kShopPadPatience) {
            shopRestUntil_[shop] = frame_ + kShopRest;
            onShopPadSince_ = -1;
            return std::nullopt;
        }
    } else {
        onShopPadSince_ = -1;
    }
    return found;
}

std::optional<Autopilot::Goal> Autopilot::Guide(glm::vec3 hero) const {
    const std::optional<PlayerView::GuideArrow> arrow = view_.TutorialArrow();
    if (!arrow) return std::nullopt;
    return Goal{Kind::Guide, hero + kGuideStride * arrow->pointing, 1.0f, {}};
}
