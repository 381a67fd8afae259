/*
 * Simulates an ad network as a queue of timed events. Requests such as a load or a show draw their
 * outcome from one seeded generator and schedule closures through `After`; `Pump` runs those whose
 * time has come, and start, load and display results reach the handlers from there, while a click
 * or a close calls its handler directly. Each full-screen format has a slot that goes from idle
 * through loading to ready, and showing an ad empties it again. The interstitial and the rewarded
 * ad share the single place on screen, `showing_`, whereas the banner runs its own repeating cycle
 * beside them.
 */
#include "platform/sdk/AdNetwork.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The networks the mediation fills from, with the share of fills each wins.
struct SimulatedNetwork {
    const char* name;
    const char* placementPrefix;
    double weight;
};
// The weights add up to 1, because `DrawAd` walks them with a single draw between 0 and 1.
constexpr std::array<SimulatedNetwork, 3> kNetworks{{
    {"Gannet Ads", "gannet", 0.5},
    {"Heron Exchange", "heron", 0.3},
    {"Puffin Media", "puffin", 0.2},
}};

// Codes of the errors a mediation SDK reports.
constexpr int kNoFill = 204;
// Reported when the slot holds no ready ad for the unit, and also when another full-screen ad is
// still on screen.
constexpr int kNotReady = -24;
constexpr int kDisplayFailed = -23;

// The banner tries again this soon after finding no ad, as mediation SDKs do.
constexpr double kBannerRetrySeconds = 5.0;

// A shown ad closes itself this long after its end when nobody watches.
constexpr double kCloseAfterEndSeconds = 0.5;

}  // namespace

AdNetwork::AdNetwork(AdNetworkSettings settings, uint64_t seed, std::function<double()> clock)
    : settings_(std::move(settings)), random_(seed), clock_(std::move(clock)) {
    // Kept within 0 to 1, so that it works as a probability and the debugger prints 0 to 100 %.
    settings_.fillRate = std::clamp(settings_.fillRate, 0.0, 1.0);
}

const char* AdNetwork::FormatName(Format format) {
    switch (format) {
        case Format::Interstitial:
            return "INTER";
        case Format::Rewarded:
            return "REWARDED";
        case Format::Banner:
            return "BANNER";
    }
    return "";
}

void AdNetwork::InitializeSdk(std::function<void(const SdkConfiguration&)> onInitialized) {
    // A call during a start or after a successful one is ignored and its callback is never called.
    // After a failed start both flags are false, so the owner can set a key and try again.
    if (initializing_ || configuration_.isSuccessfullyInitialized) return;
    initializing_ = true;
    After(settings_.initSeconds, [this, onInitialized = std::move(onInitialized)] {
        initializing_ = false;
        // The key is looked at when the report falls due, so one set after the call but before
        // that moment still counts.
        configuration_.isSuccessfullyInitialized = !sdkKey_.empty();
        configuration_.countryCode = settings_.countryCode;
        configuration_.consentDialogState =
            settings_.consentApplies ? ConsentDialogState::Applies : ConsentDialogState::DoesNotApply;
        if (!configuration_.isSuccessfullyInitialized) spdlog::warn("[AdNetwork] started without an SDK key");
        if (verbose_) spdlog::info("[AdNetwork] initialised, country {}", configuration_.countryCode);
        if (onInitialized) onInitialized(configuration_);
    });
}

// ---- Banner ----

void AdNetwork::CreateBanner(std::string_view unit, std::string_view /*position*/) { bannerUnit_ = unit; }

void AdNetwork::SetBannerPlacement(std::string_view unit, std::string_view placement) {
    // Ignored unless the unit is the one given to `CreateBanner`, which therefore has to come
    // first.
    if (unit == bannerUnit_) bannerPlacement_ = placement;
}

void AdNetwork::ShowBanner(std::string_view unit) {
    if (unit != bannerUnit_ || bannerUnit_.empty()) return;
    bannerShown_ = true;
    // Hiding does not cancel the scheduled cycle, so this flag keeps a quick hide and show from
    // starting a second chain. With a 30 second refresh, a banner loaded at 0, hidden at 10 and
    // shown again at 20 still loads next at 30.
    if (!bannerCycling_) {
        bannerCycling_ = true;
        After(Uniform(settings_.loadSecondsMin, settings_.loadSecondsMax), [this] { BannerCycle(); });
    }
}

void AdNetwork::HideBanner(std::string_view unit) {
    if (unit == bannerUnit_) bannerShown_ = false;
}

// While shown, the banner loads a new ad every refresh period; each load is an impression.
void AdNetwork::BannerCycle() {
    // A hidden banner ends its chain here, when the next cycle falls due, and clearing the flag
    // lets `ShowBanner` start a new one.
    if (!bannerShown_) {
        bannerCycling_ = false;
        return;
    }
    const AdFormatEvents& events = bannerEvents;
    const bool filled = Chance(settings_.fillRate);
    if (filled) {
        // Replaced only on a fill; after a failed load the previous ad stays the current one.
        bannerAd_ = DrawAd(Format::Banner, bannerUnit_);
        if (events.onLoaded) events.onLoaded(bannerUnit_, bannerAd_);
        if (events.onRevenuePaid) events.onRevenuePaid(bannerUnit_, bannerAd_);
    } else if (events.onLoadFailed) {
        events.onLoadFailed(bannerUnit_, {kNoFill, "No Fill"});
    }
    After(filled ? settings_.bannerRefreshSeconds : kBannerRetrySeconds, [this] { BannerCycle(); });
}

void AdNetwork::ClickBanner() {
    if (bannerShown_ && !bannerAd_.adUnitIdentifier.empty() && bannerEvents.onClicked)
        bannerEvents.onClicked(bannerUnit_, bannerAd_);
}

// ---- Full-screen formats ----

void AdNetwork::Load(Format format, std::string_view unit) {
    Slot& slot = SlotOf(format);
    // One load at a time for each format: while the slot is loading or ready, a further request is
    // dropped without an event, even for another unit.
    if (slot.state != SlotState::Idle) return;
    slot.unit = unit;
    slot.state = SlotState::Loading;
    After(Uniform(settings_.loadSecondsMin, settings_.loadSecondsMax), [this, format] {
        Slot& loading = SlotOf(format);
        const AdFormatEvents& events = EventsOf(format);
        if (Chance(settings_.fillRate)) {
            loading.ad = DrawAd(format, loading.unit);
            // The state changes before the handler runs, so a handler can show the ad at once, or
            // in the failure branch ask for a new load.
            loading.state = SlotState::Ready;
            if (events.onLoaded) events.onLoaded(loading.unit, loading.ad);
        } else {
            loading.state = SlotState::Idle;
            if (events.onLoadFailed) events.onLoadFailed(loading.unit, {kNoFill, "No Fill"});
        }
    });
}

bool AdNetwork::IsReady(Format format, std::string_view unit) const {
    const Slot& slot = SlotOf(format);
    return slot.state == SlotState::Ready && slot.unit == unit;
}

void AdNetwork::Show(Format format, std::string_view unit) {
    Slot& slot = SlotOf(format);
    const AdFormatEvents& events = EventsOf(format);
    // The refusal goes through the queue like the other display results, so the caller gets no
    // event from inside its own call. The slot is left as it was, and an ad that was ready stays
    // ready.
    if (!IsReady(format, unit) || showing_) {
        const AdInfo none{std::string(unit), FormatName(format), "", "", "", "", 0.0};
        After(0.0, [&events, none] {
            if (events.onDisplayFailed)
                events.onDisplayFailed(none.adUnitIdentifier, {kNotReady, "Ad not ready"}, none);
        });
        return;
    }
    // Copied because the slot becomes idle next, and a load made while this ad is on screen may
    // overwrite it. The ad is used up even if its display fails.
    const AdInfo ad = slot.ad;
    slot.state = SlotState::Idle;
    if (Chance(settings_.displayFailRate)) {
        After(0.0, [&events, ad] {
            if (events.onDisplayFailed)
                events.onDisplayFailed(ad.adUnitIdentifier, {kDisplayFailed, "Display failed"}, ad);
        });
        return;
    }
    const double length = format == Format::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
    showing_ = Showing{format, ad, clock_(), length, false};
    // The closures below keep this number and do nothing when it no longer matches. If ad 4 is
    // closed early and ad 5 opens, the end event of ad 4 finds 5 here and cannot reward or close
    // the wrong ad.
    const uint64_t id = ++showingId_;
    const bool clicked = Chance(settings_.clickRate);
    // Both this and the end event go through `After`, so even with a length of 0 the display is
    // reported first: equal times are settled by scheduling order.
    After(0.0, [&events, ad] {
        if (events.onDisplayed) events.onDisplayed(ad.adUnitIdentifier, ad);
        if (events.onRevenuePaid) events.onRevenuePaid(ad.adUnitIdentifier, ad);
    });
    if (clicked) {
        After(length / 2.0, [this, id] {
            if (showing_ && showingId_ == id) Click();
        });
    }
    After(length, [this, id, &events] {
        // A rewarded ad closed before its end stops here, which is why it pays no reward.
        if (!showing_ || showingId_ != id) return;
        if (showing_->format == Format::Rewarded) {
            showing_->rewarded = true;
            if (events.onRewardReceived) events.onRewardReceived(showing_->info.adUnitIdentifier, showing_->info);
        }
        // Read when the ad ends, not when it was shown, so a change of viewer during the ad still
        // takes effect.
        if (!viewerPresent_) {
            After(kCloseAfterEndSeconds, [this, id] {
                if (showing_ && showingId_ == id) Hide();
            });
        }
    });
}

double AdNetwork::SecondsLeft() const {
    if (!showing_) return 0.0;
    // A 15 second ad started at 100 has 11 left at 104. Past its end, while it waits to be closed,
    // the result stays at 0.
    return std::max(0.0, showing_->startedAt + showing_->length - clock_());
}

bool AdNetwork::CanClose() const {
    if (!showing_) return false;
    if (showing_->format == Format::Rewarded) return true;
    return clock_() - showing_->startedAt >= settings_.interstitialSkipSeconds;
}

void AdNetwork::Close() {
    if (CanClose()) Hide();
}

void AdNetwork::Click() {
    if (!showing_) return;
    const AdFormatEvents& events = EventsOf(showing_->format);
    if (events.onClicked) events.onClicked(showing_->info.adUnitIdentifier, showing_->info);
}

// Needs an ad on screen, which the callers check first. The ad is copied and cleared before the
// handler runs, so the handler finds the screen free and can show the next one.
void AdNetwork::Hide() {
    const Showing closed = *showing_;
    showing_.reset();
    const AdFormatEvents& events = EventsOf(closed.format);
    if (events.onHidden) events.onHidden(closed.info.adUnitIdentifier, closed.info);
}

// ---- Debugger ----

std::vector<std::string> AdNetwork::DebuggerLines() const {
    const auto yesNo = [](std::optional<bool> value) { return value ? (*value ? "yes" : "no") : "not set"; };
    const auto stateName = [](SlotState state) {
        switch (state) {
            case SlotState::Idle:
                return "idle";
            case SlotState::Loading:
                return "loading";
            case SlotState::Ready:
                return "ready";
        }
        return "";
    };
    std::vector<std::string> lines;
    lines.push_back(std::string("SDK: ") + (configuration_.isSuccessfullyInitialized ? "initialised" : "not started"));
    lines.push_back(std::string("SDK key: ") + (sdkKey_.empty() ? "missing" : "set"));
    lines.push_back("Country: " + (configuration_.countryCode.empty() ? std::string("-") : configuration_.countryCode));
    lines.push_back(std::string("Consent rules apply: ") +
                    (configuration_.consentDialogState == ConsentDialogState::Applies ? "yes" : "no"));
    lines.push_back(std::string("User consent: ") + yesNo(hasUserConsent_));
    lines.push_back(std::string("Age restricted: ") + yesNo(ageRestricted_));
    // Rounded, not cut off: 0.29 * 100 comes out just below 29 in floating point and would print
    // as 28.
    lines.push_back("Fill rate: " + std::to_string(static_cast<int>(std::lround(settings_.fillRate * 100.0))) + " %");
    const auto slotLine = [&](const char* name, const Slot& slot) {
        // Compares addresses to find the slot the ad came from. Its own state has already moved on
        // to idle or further, so "on screen" takes precedence over it.
        const bool onScreen = showing_ && &SlotOf(showing_->format) == &slot;
        lines.push_back(std::string(name) + ": " + (onScreen ? "on screen" : stateName(slot.state)));
        lines.push_back("    unit " + (slot.unit.empty() ? std::string("-") : slot.unit));
    };
    slotLine("Interstitial", interstitial_);
    slotLine("Rewarded", rewarded_);
    lines.push_back(std::string("Banner: ") + (bannerShown_ ? "shown" : "hidden"));
    lines.push_back("    unit " + (bannerUnit_.empty() ? std::string("-") : bannerUnit_));
    for (const SimulatedNetwork& network : kNetworks) lines.push_back(std::string("Network: ") + network.name);
    return lines;
}

// ---- Events ----

void AdNetwork::After(double seconds, std::function<void()> fire) {
    // A negative delay counts as 0. The rising order number tells apart events that share a due
    // time.
    pending_.push_back({clock_() + std::max(0.0, seconds), nextOrder_++, std::move(fire)});
}

void AdNetwork::Pump() {
    const double now = clock_();
    std::vector<Pending> due;
    auto split =
        std::stable_partition(pending_.begin(), pending_.end(), [now](const Pending& p) { return p.due > now; });
    // Due events are moved out of the queue before any of them runs, since a handler may schedule
    // more and `push_back` can reallocate `pending_`.
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    std::sort(due.begin(), due.end(),
              [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // What these schedule falls due at the next pump at the earliest.
    for (Pending& event : due) event.fire();
}

// ---- Draws ----

AdInfo AdNetwork::DrawAd(Format format, const std::string& unit) {
    double pick = Uniform(0.0, 1.0);
    // The last network is the fallback if rounding leaves a remainder that no weight catches. A
    // draw of 0.7 passes the first weight, 0.5, and the remaining 0.2 falls under the second, 0.3.
    const SimulatedNetwork* network = &kNetworks.back();
    for (const SimulatedNetwork& candidate : kNetworks) {
        if (pick < candidate.weight) {
            network = &candidate;
            break;
        }
        pick -= candidate.weight;
    }
    const double median = format == Format::Interstitial ? settings_.interstitialRevenueMedian
                          : format == Format::Rewarded   ? settings_.rewardedRevenueMedian
                                                         : settings_.bannerRevenueMedian;
    std::normal_distribution<double> normal(0.0, 1.0);
    // With a median of 0.0002 and a spread of 1.2, a normal draw of 0 gives 0.0002 and a draw of 1
    // about 0.00066. The result cannot be negative for a positive median.
    const double revenue = median * std::exp(settings_.revenueSpread * normal(random_));
    const std::string formatName = FormatName(format);
    AdInfo ad;
    ad.adUnitIdentifier = unit;
    ad.adFormat = formatName;
    ad.networkName = network->name;
    ad.networkPlacement = std::string(network->placementPrefix) + "-" + formatName;
    ad.placement = format == Format::Banner ? bannerPlacement_ : "";
    ad.creativeIdentifier = "cr-" + std::to_string(std::uniform_int_distribution<int>(100000, 999999)(random_));
    ad.revenue = revenue;
    return ad;
}

double AdNetwork::Uniform(double min, double max) {
    // An empty or reversed range gives `min` without a draw, so the generator does not advance.
    if (max <= min) return min;
    return std::uniform_real_distribution<double>(min, max)(random_);
}

// The draw is below 1, so a probability of 0 never succeeds and 1 always does.
bool AdNetwork::Chance(double probability) { return Uniform(0.0, 1.0) < probability; }

// The banner has no slot of its own; only the two full-screen formats are loaded and shown through
// slots.
AdNetwork::Slot& AdNetwork::SlotOf(Format format) { return format == Format::Rewarded ? rewarded_ : interstitial_; }

const AdNetwork::Slot& AdNetwork::SlotOf(Format format) const {
    return format == Format::Rewarded ? rewarded_ : interstitial_;
}

const AdFormatEvents& AdNetwork::EventsOf(Format format) const {
    switch (format) {
        case Format::Interstitial:
            return interstitialEvents;
        case Format::Rewarded:
            return rewardedEvents;
        case Format::Banner:
            return bannerEvents;
    }
    return bannerEvents;
}
