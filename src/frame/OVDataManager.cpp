/*
 * Reads and writes the player's data through the base class's keyed accessors, keeping no copy of
 * a value in a field here. A finished level or a watched ad raises its counter in Increment, and
 * the new value goes through CheckMmpEvent, which builds an event name for a milestone and hands
 * it to SendEvent for attribution and analytics. The first-run time is stored once in Awake and is
 * what GetDiffTimestamp measures from.
 */
#include "frame/OVDataManager.h"

#include <spdlog/spdlog.h>
#include <algorithm>

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

#include "frame/AnalyticsManager.h"
#include "frame/MmpManager.h"
#include "frame/OVManager.h"
#include "platform/core/Saturating.h"
#include "platform/core/WallClock.h"

namespace Orvane::Playkit {

// The time is stored only while its key is absent. Writing it on each start would move the first
// run forward and restart GetDiffTimestamp at zero.
void OVDataManager::Awake() {
    ADataManager::Awake();
    if (!HasKey(TIMESTAMP)) SetStoredTimestamp(GetTimestamp());
}

std::string OVDataManager::GetAdvertisingId() const { return GetString(ADVERTISING_ID, ""); }
void OVDataManager::SetAdvertisingId(std::string_view id) const { SetString(ADVERTISING_ID, id); }

// Only a stored 1 reads as on, here and in the two getters below. With nothing stored the default
// of 1 applies, so the switches start on.
bool OVDataManager::GetVibration() const { return GetInt(VIBRATION, DEFAULT_VIBRATION) == 1; }
bool OVDataManager::GetSoundEffect() const { return GetInt(SOUNDEFFECT, DEFAULT_SOUNDEFFECT) == 1; }
bool OVDataManager::GetSoundMusic() const { return GetInt(SOUNDMUSIC, DEFAULT_SOUNDMUSIC) == 1; }
void OVDataManager::ToggleVibration() const { SetVibration(!GetVibration()); }
void OVDataManager::ToggleSoundEffect() const { SetSoundEffect(!GetSoundEffect()); }
void OVDataManager::ToggleSoundMusic() const { SetSoundMusic(!GetSoundMusic()); }
void OVDataManager::SetVibration(bool enable) const { SetBool(VIBRATION, enable); }
void OVDataManager::SetSoundEffect(bool enable) const { SetBool(SOUNDEFFECT, enable); }
void OVDataManager::SetSoundMusic(bool enable) const { SetBool(SOUNDMUSIC, enable); }

// The filter works on the local map, not on the store. A damaged entry is therefore dropped and
// warned about again at each read until SetMoravelRevenue writes a map without it.
std::map<std::string, double> OVDataManager::GetMoravelRevenue() const {
    auto held = GetObject<std::map<std::string, double>>(MORAVEL_REVENUE, "{}");
    // Only sums too small to report are held; anything else is a damaged or tampered store, and
    // it would swallow every later revenue of its key or go out as one huge event.
    std::erase_if(held, [](const auto& entry) {
        const auto& [key, revenue] = entry;
        // The upper bound is exclusive: 999.99 is kept, while 1000.0, -0.01 and NaN are dropped.
        if (std::isfinite(revenue) && revenue >= 0.0 && revenue < MAX_HELD_REVENUE) return false;
        spdlog::warn("[Playkit] dropped the held revenue {} of \"{}\": not an amount from 0 to {} dollars", revenue,
                     key, MAX_HELD_REVENUE);
        return true;
    });
    return held;
}

void OVDataManager::SetMoravelRevenue(const std::map<std::string, double>& dict) const {
    SetObject(MORAVEL_REVENUE, dict);
}

void OVDataManager::SetLanguage(std::string_view lang) const { SetString(LANGUAGE, lang); }
std::string OVDataManager::GetLanguage() const { return GetString(LANGUAGE, "EN"); }
bool OVDataManager::HasLanguage() const { return HasKey(LANGUAGE); }

// Both consents read as given until a refusal is stored.
void OVDataManager::SetGdprAds(bool consent) const { SetBool(GDPR_ADS, consent); }
bool OVDataManager::GetGdprAds() const { return GetBool(GDPR_ADS, true); }
void OVDataManager::SetGdprAnalytics(bool analytics) const { SetBool(GDPR_ANALYTICS, analytics); }
bool OVDataManager::GetGdprAnalytics() const { return GetBool(GDPR_ANALYTICS, true); }

int OVDataManager::GetInterstitialsNb() const { return GetInt(INTERSTITIALS_NB, 0); }
int OVDataManager::GetRewardedsNb() const { return GetInt(REWARDEDS_NB, 0); }
int OVDataManager::GetLevelPlayed() const { return GetInt(LEVEL_PLAYED, 0); }
int OVDataManager::GetLevelWon() const { return GetInt(LEVEL_WON, 0); }

// Stores the raised count before returning it, so the milestone check sees the value now on
// record. At the largest int the count stays where it is instead of wrapping to a negative number.
int OVDataManager::Increment(std::string_view key) const {
    const int n = SaturatingAdd(GetInt(key, 0), 1);
    SetInt(key, n);
    return n;
}

void OVDataManager::IncrementInterstitialsNb() const {
    CheckMmpEvent(Increment(INTERSTITIALS_NB), interstitialsWatchedMilestones, "_interstitials_watched");
}

void OVDataManager::IncrementRewardedsNb() const {
    CheckMmpEvent(Increment(REWARDEDS_NB), rewardedsWatchedMilestones, "_rewardeds_watched");
}

// One call can send three events. A tenth finished level that is also the fifth win sends
// "10_level_played", "5_level_reached" and "level_finished", in that order; a lost level leaves
// the won count alone.
void OVDataManager::IncrementLevelPlayed(bool win) const {
    CheckMmpEvent(Increment(LEVEL_PLAYED), levelPlayedMilestones, "_level_played");
    if (win) CheckMmpEvent(Increment(LEVEL_WON), _levelsReachedMilestones, "_level_reached");
    SendEvent("level_finished");
}

// Rounds down, not toward zero, so half a second before 1970 gives -1.
int64_t OVDataManager::GetTimestamp() {
    return std::chrono::floor<std::chrono::seconds>(WallClock::Now().time_since_epoch()).count();
}

int64_t OVDataManager::GetDiffTimestamp() const { return GetTimestamp() - GetStoredTimestamp(); }

int64_t OVDataManager::GetStoredTimestamp() const {
    if (const std::string text = GetString(TIMESTAMP, ""); !text.empty()) {
        int64_t seconds = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        // The number must fill the whole text: "123x" or a value too large for 64 bits falls
        // through to the int form below, which gives 0 when nothing is stored.
        if (error == std::errc{} && end == text.data() + text.size()) return seconds;
    }
    return GetInt(TIMESTAMP, 0);
}

void OVDataManager::SetStoredTimestamp(int64_t seconds) const {
    // Stores that exist hold an int here; only a first run past 2038 needs more than one holds.
    if (seconds >= std::numeric_limits<int>::min() && seconds <= std::numeric_limits<int>::max()) {
        // 2147483647 is the last second written as an int; 2147483648 goes to the text branch,
        // since the cast could not hold it.
        SetInt(TIMESTAMP, static_cast<int>(seconds));
    } else {
        SetString(TIMESTAMP, std::to_string(seconds));
    }
}

// Matches by equality, which works because the counters rise by one and so meet each milestone
// once. A milestone added below a player's present count is not sent later. Value 15 with
// "_interstitials_watched" gives "15_interstitials_watched".
void OVDataManager::CheckMmpEvent(int value, const std::vector<int>& milestones, std::string_view endString) const {
    if (std::find(milestones.begin(), milestones.end(), value) == milestones.end()) return;
    SendEvent(std::to_string(value) + std::string(endString));
}

void OVDataManager::SendEvent(const std::string& name) const {
    // Every milestone goes to the attribution SDKs as it is and to analytics with "ov_" before it.
    const OVManager* frame = ovManager();
    // Without a frame the event is dropped, not queued, although its counter has already been
    // stored.
    if (!frame) return;
    if (frame->mmpManager) frame->mmpManager->SendEvent(name);
    if (frame->analyticsManager) frame->analyticsManager->LogEvent("ov_" + name);
}

}  // namespace Orvane::Playkit
