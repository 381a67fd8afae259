// The autopilot's habits around the panels and pop-ups: shop visits, buying, offers, cards, and
// following the tutorial arrow.
#include <algorithm>

#include "app/Autopilot.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"

namespace {

constexpr long kOverlayEvery = 12;        // frames between two taps on a panel
constexpr long kShopPadPatience = 90;     // frames on a shop pad whose shop does not open
constexpr long kShopRest = 40 * 60;       // frames a shop is then left alone; also after a visit
constexpr float kShopReach = 24.0f;       // shop pads this near the current base are its
constexpr float kOnPad = 0.6f;            // nearer the pad's centre than this: on it
constexpr float kCloseBandHeight = 0.9f;  // a tap this high up closes the HUD's panels
constexpr float kGuideStride = 4.0f;      // how far ahead along the arrow to walk

float GroundDistance(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

size_t ShopIndex(PlayerView::Overlay shop) { return shop == PlayerView::Overlay::WeaponShop ? 1 : 0; }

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
            // The cheapest affordable button first; nothing affordable: note the cheapest and leave.
            const int money = view_.Balance(PlayerView::Currency::Money);
            std::optional<PlayerView::ScreenButton> best;
            int cheapest = 0;
            for (const PlayerView::ScreenButton& button : view_.ShopButtons()) {
                if (button.price <= 0) continue;
                if (cheapest == 0 || button.price < cheapest) cheapest = button.price;
                if (button.price <= money && (!best || button.price < best->price)) best = button;
            }
            if (cheapest > 0) shopCheapest_[ShopIndex(open)] = cheapest;
            if (best) {
                TapAt(best->at);
            } else if (TapAt(topBand)) {
                restUntil_[static_cast<size_t>(Kind::Shop)] = frame_ + kShopRest;
                onShopPadSince_ = -1;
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

std::optional<Autopilot::Goal> Autopilot::Shop(glm::vec3 hero, glm::vec3 base) {
    if (Resting(Kind::Shop)) return std::nullopt;
    const int money = view_.Balance(PlayerView::Currency::Money);
    std::optional<Goal> found;
    float best = kShopReach;
    for (const PlayerView::ShopPad& pad : view_.ShopPads()) {
        if (GroundDistance(pad.position, base) > kShopReach || money < shopCheapest_[ShopIndex(pad.opens)]) continue;
        const float d = GroundDistance(pad.position, hero);
        if (d < best) {
            best = d;
            found = Goal{Kind::Shop, pad.position, 0.3f, {}};
        }
    }
    if (!found) return std::nullopt;
    // Standing on the pad without the shop opening: it is held back; try again later.
    if (GroundDistance(found->point, hero) < kOnPad) {
        if (onShopPadSince_ < 0) onShopPadSince_ = frame_;
        if (frame_ - onShopPadSince_ > kShopPadPatience) {
            restUntil_[static_cast<size_t>(Kind::Shop)] = frame_ + kShopRest;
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
