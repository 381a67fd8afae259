#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frame/ADataManager.h"

namespace Orvane::Playkit {

/// The frame's app data: the player's switches, consent, language, the all-time ad and level
/// counters with their attribution milestones, the first-run timestamp and the held ad revenues.
class OVDataManager : public ADataManager {
public:
    static constexpr const char* ADVERTISING_ID = "ADVERTISING_ID";
    static constexpr const char* VIBRATION = "VIBRATION";
    static constexpr const char* SOUNDEFFECT = "SOUNDEFFECT";
    static constexpr const char* SOUNDMUSIC = "SOUNDMUSIC";
    static constexpr const char* MORAVEL_REVENUE = "MORAVEL_REVENUE";
    static constexpr const char* LANGUAGE = "LANGUAGE";
    static constexpr const char* GDPR_ADS = "GDPR_ADS";
    static constexpr const char* GDPR_ANALYTICS = "GDPR_ANALYTICS";
    static constexpr const char* INTERSTITIALS_NB = "INTERSTITIALS_NB";
    static constexpr const char* REWARDEDS_NB = "REWARDEDS_NB";
    static constexpr const char* TIMESTAMP = "TIMESTAMP";
    static constexpr const char* LEVEL_PLAYED = "LEVEL_PLAYED";
    static constexpr const char* LEVEL_WON = "LEVEL_WON";
    /// The largest sum a key of the held revenues may hold, in dollars (far above what is held).
    static constexpr double MAX_HELD_REVENUE = 1000.0;
    static constexpr int DEFAULT_VIBRATION = 1;
    static constexpr int DEFAULT_SOUNDEFFECT = 1;
    static constexpr int DEFAULT_SOUNDMUSIC = 1;

    const std::vector<int> interstitialsWatchedMilestones{10, 15, 20};
    const std::vector<int> rewardedsWatchedMilestones{2, 5, 7};
    const std::vector<int> levelPlayedMilestones{1, 5, 10, 20, 50};

    OVDataManager() : ADataManager("", 1) {}

    std::string GetAdvertisingId() const;
    void SetAdvertisingId(std::string_view id) const;

    bool GetVibration() const;
    bool GetSoundEffect() const;
    bool GetSoundMusic() const;
    void ToggleVibration() const;
    void ToggleSoundEffect() const;
    void ToggleSoundMusic() const;
    void SetVibration(bool enable) const;
    void SetSoundEffect(bool enable) const;
    void SetSoundMusic(bool enable) const;

    /// The held revenues by key; a sum that is not finite, negative or 1,000 or more is dropped
    /// with a warning.
    std::map<std::string, double> GetMoravelRevenue() const;
    void SetMoravelRevenue(const std::map<std::string, double>& dict) const;

    void SetLanguage(std::string_view lang) const;
    std::string GetLanguage() const;
    bool HasLanguage() const;

    void SetGdprAds(bool consent) const;
    bool GetGdprAds() const;
    void SetGdprAnalytics(bool analytics) const;
    bool GetGdprAnalytics() const;

    int GetInterstitialsNb() const;
    void IncrementInterstitialsNb() const;
    int GetRewardedsNb() const;
    void IncrementRewardedsNb() const;
    int GetLevelPlayed() const;
    int GetLevelWon() const;
    /// Counts a finished level (and a won one), sends their milestones and "level_finished".
    void IncrementLevelPlayed(bool win) const;

    /// Now, in whole seconds since 1970-01-01 UTC.
    static int64_t GetTimestamp();
    /// Seconds since the first run.
    int64_t GetDiffTimestamp() const;
    /// When `value` is one of `milestones`: the attribution event value + `endString` and the
    /// analytics event "ov_" + the same.
    void CheckMmpEvent(int value, const std::vector<int>& milestones, std::string_view endString) const;

protected:
    void Awake() override;

private:
    const std::vector<int> _levelsReachedMilestones{3, 5, 7, 10, 15, 20, 25, 30, 40, 50};

    int Increment(std::string_view key) const;
    /// The first-run time: an int while it fits one (until 2038), a decimal text after.
    int64_t GetStoredTimestamp() const;
    void SetStoredTimestamp(int64_t seconds) const;
    void SendEvent(const std::string& name) const;
};

}  // namespace Orvane::Playkit
