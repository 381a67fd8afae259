#pragma once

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

/// The app session as analytics sees it: the games played and their outcomes, written whole to
/// the analytics SDK's session file at every pause and at quit, and queued for the maker's server
/// at quit. Plain and parameterised events go straight to the SDK.
class AnalyticsManager : public BaseManager {
public:
    /// Opens a game record at `level` (closing the playtime of one still open).
    void OnGameStarted(int level);
    /// Closes the open game record as a win or a loss.
    void OnGameFinished(bool levelComplete, float score);

    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);

    /// The session record as it is written.
    nlohmann::ordered_json SessionRecord() const;

    int nb_start = 0;
    int nb_win = 0;
    int nb_lose = 0;
    std::vector<GameRecord> games;
    // The ad-revenue lists stay empty until the ad service reports revenue.
    std::vector<nlohmann::ordered_json> ads_interstitial;
    std::vector<nlohmann::ordered_json> ads_rewarded;
    std::vector<nlohmann::ordered_json> ads_banner;

    Analytics* sdk() const { return sdk_.get(); }

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    int MillisecondsSinceStart() const;

    std::unique_ptr<Analytics> sdk_;
    std::optional<size_t> openGame_;  // index in `games`
    double openedAt_ = 0.0;           // game clock
    long long sessionStart_ = 0;      // seconds since 1970 (UTC)
};

}  // namespace Orvane::Playkit
