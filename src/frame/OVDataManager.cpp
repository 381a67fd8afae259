/*
 * Keeps the app's player data in the preference store through the typed accessors of
 * `ADataManager`, with no copy held here. The getters supply a default for an absent key, so a
 * fresh install needs no set-up beyond the timestamp that `Awake` stores. The counters share one
 * path: `Increment` stores the new count, `CheckMmpEvent` compares it with a milestone list and
 * `SendEvent` passes a hit to the frame's managers.
 */
#include "frame/OVDataManager.h"

#include <algorithm>
#include <chrono>

#include "frame/AnalyticsManager.h"
#include "frame/MmpManager.h"
#include "frame/OVManager.h"
#include "platform/core/WallClock.h"

namespace Orvane::Playkit {

void OVDataManager::Awake() {
    ADataManager::Awake();
    // Written just when the key is absent, so later launches keep the first run's time and
    // `GetDiffTimestamp` measures from it.
    if (!HasKey(TIMESTAMP)) SetInt(TIMESTAMP, GetTimestamp());
}

std::string OVDataManager::GetAdvertisingId() const { return GetString(ADVERTISING_ID, ""); }
void OVDataManager::SetAdvertisingId(std::string_view id) const { SetString(ADVERTISING_ID, id); }

// The three switches compare the stored number with 1: an absent key takes the default 1 and reads
// as on, a stored 0 reads as off.
bool OVDataManager::GetVibration() const { return GetInt(VIBRATION, DEFAULT_VIBRATION) == 1; }
bool OVDataManager::GetSoundEffect() const { return GetInt(SOUNDEFFECT, DEFAULT_SOUNDEFFECT) == 1; }
bool OVDataManager::GetSoundMusic() const { return GetInt(SOUNDMUSIC, DEFAULT_SOUNDMUSIC) == 1; }
void OVDataManager::ToggleVibration() const { SetVibration(!GetVibration()); }
void OVDataManager::ToggleSoundEffect() const { SetSoundEffect(!GetSoundEffect()); }
void OVDataManager::ToggleSoundMusic() const { SetSoundMusic(!GetSoundMusic()); }
void OVDataManager::SetVibration(bool enable) const { SetBool(VIBRATION, enable); }
void OVDataManager::SetSoundEffect(bool enable) const { SetBool(SOUNDEFFECT, enable); }
void OVDataManager::SetSoundMusic(bool enable) const { SetBool(SOUNDMUSIC, enable); }

std::map<std::string, double> OVDataManager::GetMoravelRevenue() const {
    return GetObject<std::map<std::string, double>>(MORAVEL_REVENUE, "{}");
}

void OVDataManager::SetMoravelRevenue(const std::map<std::string, double>& dict) const {
    SetObject(MORAVEL_REVENUE, dict);
}

void OVDataManager::SetLanguage(std::string_view lang) const { SetString(LANGUAGE, lang); }
std::string OVDataManager::GetLanguage() const { return GetString(LANGUAGE, "EN"); }
bool OVDataManager::HasLanguage() const { return HasKey(LANGUAGE); }

void OVDataManager::SetGdprAds(bool consent) const { SetBool(GDPR_ADS, consent); }
bool OVDataManager::GetGdprAds() const { return GetBool(GDPR_ADS, true); }
void OVDataManager::SetGdprAnalytics(bool analytics) const { SetBool(GDPR_ANALYTICS, analytics); }
bool OVDataManager::GetGdprAnalytics() const { return GetBool(GDPR_ANALYTICS, true); }

int OVDataManager::GetInterstitialsNb() const { return GetInt(INTERSTITIALS_NB, 0); }
int OVDataManager::GetRewardedsNb() const { return GetInt(REWARDEDS_NB, 0); }
int OVDataManager::GetLevelPlayed() const { return GetInt(LEVEL_PLAYED, 0); }
int OVDataManager::GetLevelWon() const { return GetInt(LEVEL_WON, 0); }

// Returns the count after the raise, since callers test that number for a milestone. An absent key
// counts from 0, so the first call gives 1.
int OVDataManager::Increment(std::string_view key) const {
    const int n = GetInt(key, 0) + 1;
    SetInt(key, n);
    return n;
}

void OVDataManager::IncrementInterstitialsNb() const {
    CheckMmpEvent(Increment(INTERSTITIALS_NB), interstitialsWatchedMilestones, "_interstitials_watched");
}

void OVDataManager::IncrementRewardedsNb() const {
    CheckMmpEvent(Increment(REWARDEDS_NB), rewardedsWatchedMilestones, "_rewardeds_watched");
}

// The two counters move separately: a fifth game that is the third win sends "5_level_played",
// "3_level_reached" and then "level_finished", while a loss leaves the won count alone.
void OVDataManager::IncrementLevelPlayed(bool win) const {
    CheckMmpEvent(Increment(LEVEL_PLAYED), levelPlayedMilestones, "_level_played");
    if (win) CheckMmpEvent(Increment(LEVEL_WON), _levelsReachedMilestones, "_level_reached");
    SendEvent("level_finished");
}

int OVDataManager::GetTimestamp() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(WallClock::Now().time_since_epoch());
    return static_cast<int>(ms.count() / 1000);
}

int OVDataManager::GetDiffTimestamp() const { return GetTimestamp() - GetInt(TIMESTAMP, 0); }

// An exact match is needed. Because `Increment` steps by 1, no milestone is jumped over: the fifth
// rewarded ad sends "5_rewardeds_watched", the sixth sends nothing.
void OVDataManager::CheckMmpEvent(int value, const std::vector<int>& milestones, std::string_view endString) const {
    if (std::find(milestones.begin(), milestones.end(), value) == milestones.end()) return;
    SendEvent(std::to_string(value) + std::string(endString));
}

void OVDataManager::SendEvent(const std::string& name) const {
    // Every milestone goes to the attribution SDKs as it is and to analytics with "ov_" before it.
    const OVManager* frame = ovManager();
    // Without a frame the event is dropped, though the counter behind it is already stored.
    if (!frame) return;
    if (frame->mmpManager) frame->mmpManager->SendEvent(name);
    if (frame->analyticsManager) frame->analyticsManager->LogEvent("ov_" + name);
}

}  // namespace Orvane::Playkit
