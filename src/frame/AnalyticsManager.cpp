/*
 * Keeps the running tallies of an app session in memory and turns them into one JSON record on
 * demand. A game's start appends an entry to `games` and remembers its index; the finish fills
 * that entry in through the same index, so a finish with no open game is ignored. Consent is asked
 * again at each call instead of being cached, so a change of the player's choice counts from the
 * next call on. `Awake` has to run before events or sessions can reach the SDK, since it creates
 * `sdk_`.
 */
#include "frame/AnalyticsManager.h"

#include <chrono>

#include "frame/OVManager.h"
#include "frame/RequestManager.h"
#include "platform/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/sdk/DeviceInfo.h"

namespace Orvane::Playkit {

void AnalyticsManager::Awake() {
    BaseManager::Awake();
    sdk_ = std::make_unique<Analytics>(Engine::Current().config().dataDir);
    sessionStart_ = std::chrono::duration_cast<std::chrono::seconds>(WallClock::Now().time_since_epoch()).count();
}

int AnalyticsManager::MillisecondsSinceStart() const {
    // The cast drops the fraction: opened at 12.5 s and read at 14.0 s gives 1500.
    return static_cast<int>((Time::timeAsDouble() - openedAt_) * 1000.0);
}

bool AnalyticsManager::Recording() const { return !ovManager() || ovManager()->AnalyticsAllowed(); }

void AnalyticsManager::OnGameStarted(int level) {
    if (!Recording()) return;
    // A game still open here gets only its playtime: its status stays "" and it remains counted in
    // `nb_start`.
    if (openGame_) games[*openGame_].playtime = MillisecondsSinceStart();
    GameRecord game;
    game.level = level;
    games.push_back(game);
    // An index stays valid when `push_back` moves the vector's storage; a pointer to the record
    // would not.
    openGame_ = games.size() - 1;
    openedAt_ = Time::timeAsDouble();
    ++nb_start;
}

void AnalyticsManager::OnGameFinished(bool levelComplete, float score) {
    if (!openGame_ || !Recording()) return;
    GameRecord& game = games[*openGame_];
    game.score = score;
    game.playtime = MillisecondsSinceStart();
    // `nb_start` thus holds the games begun without an outcome: two starts and one win leave
    // `nb_start` 1 and `nb_win` 1.
    --nb_start;
    game.status = levelComplete ? "WIN" : "LOSE";
    ++(levelComplete ? nb_win : nb_lose);
    openGame_.reset();
}

void AnalyticsManager::LogEvent(std::string_view name) {
    if (sdk_ && Recording()) sdk_->LogEvent(name);
}

void AnalyticsManager::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    if (sdk_ && Recording()) sdk_->LogEvent(name, parameters);
}

// Reads the tallies without closing anything, so a game still running appears with status "" and
// playtime 0.
nlohmann::ordered_json AnalyticsManager::SessionRecord() const {
    nlohmann::ordered_json session;
    session["session_start"] = sessionStart_;
    session["app_version"] = DeviceInfo::AppVersion();
    session["nb_start"] = nb_start;
    session["nb_win"] = nb_win;
    session["nb_lose"] = nb_lose;
    auto list = nlohmann::ordered_json::array();
    for (const GameRecord& game : games) {
        nlohmann::ordered_json record;
        record["level"] = game.level;
        record["score"] = game.score;
        record["status"] = game.status;
        record["playtime"] = game.playtime;
        list.push_back(std::move(record));
    }
    session["games"] = std::move(list);
    session["ads_interstitial"] = ads_interstitial;
    session["ads_rewarded"] = ads_rewarded;
    session["ads_banner"] = ads_banner;
    session["events"] = events;
    return session;
}

void AnalyticsManager::AddEvent(const std::string& name, int amount) {
    if (Recording()) events[name] += amount;
}

// `list` is a pointer to member, so the caller names one of the three ad lists, for example
// `&AnalyticsManager::ads_rewarded`.
void AnalyticsManager::AddAdRevenue(std::vector<nlohmann::ordered_json> AnalyticsManager::*list,
                                    nlohmann::ordered_json record) {
    if (Recording()) (this->*list).push_back(std::move(record));
}

nlohmann::ordered_json AdData::ToJson() const {
    return {{"revenue", revenue},        {"country_code", country_code},           {"network_name", network_name},
            {"ad_unit_id", ad_unit_id},  {"network_placement", network_placement}, {"placement", placement},
            {"creative_id", creative_id}};
}

void AnalyticsManager::OnApplicationPause(bool paused) {
    // A paused app can be ended by the system without a quit call, so the session is written here
    // too.
    if (paused && sdk_ && Recording()) sdk_->WriteSession(SessionRecord());
}

void AnalyticsManager::OnApplicationQuit() {
    BaseManager::OnApplicationQuit();
    if (!sdk_ || !Recording()) return;
    // Built once, so that the session file and the request queue receive the same record.
    const nlohmann::ordered_json session = SessionRecord();
    sdk_->WriteSession(session);
    if (ovManager() && ovManager()->requestManager) ovManager()->requestManager->QueueSession(session);
}

}  // namespace Orvane::Playkit
