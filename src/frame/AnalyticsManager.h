#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "frame/BaseManager.h"
#include "platform/sdk/Analytics.h"

namespace Orvane::Playkit {

/// One played level of the session.
struct GameRecord {
    int level = 0;
    float score = 0.0f;
    std::string status;  // "WIN", "LOSE", or "" while it runs
    int playtime = 0;    // milliseconds
};

/// One paid ad impression in the session record.
struct AdData {
    float revenue = 0.0f;  // US dollars
    std::string country_code;
    std::string network_name;
    std::string ad_unit_id;
    std::string network_placement;
    std::string placement;
    std::string creative_id;

    nlohmann::ordered_json ToJson() const;
};

/// The app session as analytics sees it: the games played and their outcomes, written whole to
/// the analytics SDK's session file at every pause and at quit, and queued for the maker's server
/// at quit. Plain and parameterised events go straight to the SDK. While the player refuses
/// analytics nothing is recorded, written or queued: what happens then is dropped for good.
class AnalyticsManager : public BaseManager {
public:
    /// Opens a game record at `level` (closing the playtime of one still open).
    void OnGameStarted(int level);
    /// Closes the open game record as a win or a loss.
    void OnGameFinished(bool levelComplete, float score);

    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);

    /// Adds `amount` to the session's counter `name` (created at `amount`).
    void AddEvent(const std::string& name, int amount);
    void InterstitialShow() { AddEvent("interstitial_show", 1); }
    void InterstitialClick() { AddEvent("interstitial_click", 1); }
    void RewardedShow() { AddEvent("rewarded_show", 1); }
    void RewardedClick() { AddEvent("rewarded_click", 1); }
    void BannerShow() { AddEvent("banner_show", 1); }
    void BannerClick() { AddEvent("banner_click", 1); }
    /// Adds one paid impression (`AdData::ToJson`) to the session's list `list`.
    void AddAdRevenue(std::vector<nlohmann::ordered_json> AnalyticsManager::*list, nlohmann::ordered_json record);

    /// The session record as it is written.
    nlohmann::ordered_json SessionRecord() const;

    int nb_start = 0;
    int nb_win = 0;
    int nb_lose = 0;
    std::vector<GameRecord> games;
    // The ad-revenue records (`AdData`), one per paid impression.
    std::vector<nlohmann::ordered_json> ads_interstitial;
    std::vector<nlohmann::ordered_json> ads_rewarded;
    std::vector<nlohmann::ordered_json> ads_banner;
    std::map<std::string, int> events;  // counters of ad shows and clicks

    Analytics* sdk() const { return sdk_.get(); }

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    int MillisecondsSinceStart() const;
    /// The player allows analytics (or no frame asks).
    bool Recording() const;

    std::unique_ptr<Analytics> sdk_;
    std::optional<size_t> openGame_;  // index in `games`
    double openedAt_ = 0.0;           // game clock
    long long sessionStart_ = 0;      // seconds since 1970 (UTC)
};

}  // namespace Orvane::Playkit
