#pragma once

#include <string>

#include "frame/BaseManager.h"
#include "frame/OVConfig.h"
#include "platform/core/WallClock.h"

namespace Orvane::Playkit {

class ABTestingManager;
class AdsManager;
class AnalyticsManager;
class I18nManager;
class MmpManager;
class NoInternetManager;
class PushNotificationManager;
class OVDataManager;
class RequestManager;
class SettingManager;
class SoundManager;
class VibrationManager;

/// The app frame's service locator, on the frame root that outlives scene loads: it owns the
/// deployment settings, finds the frame's managers, counts the launches with their attribution
/// events and passes each played level on to analytics and the app data.
class OVManager : public BaseManager {
public:
    /// The live locator. A handle: unset again once the frame root is gone.
    inline static Ref<OVManager> instance;

    static constexpr const char* VERSION = "0.1.0";
    // Direct keys of the preference store (no prefix, no version suffix).
    static constexpr const char* PLAYER_LAUNCH_COUNT = "OV_PLAYER_LAUNCH_COUNT";
    static constexpr const char* PLAYER_GAME_COUNT = "OV_PLAYER_GAME_COUNT";
    static constexpr const char* PLAYER_FIRST_DAY = "OV_PLAYER_FIRST_DAY";
    static constexpr const char* PLAYER_RETENTION_D = "OV_PLAYER_RETENTION_D";
    // Set while an attribution event is due but has not gone out yet (1), removed once it went
    // (or was dropped because the player refuses analytics).
    static constexpr const char* PENDING_RETENTION_D1 = "OV_PLAYER_RETENTION_D1_PENDING";
    static constexpr const char* PENDING_20_LAUNCH = "OV_PLAYER_LAUNCH_20_PENDING";

    /// True from a game start until its finish.
    bool HasGameStarted = false;

    OVConfig ovConfig;

    // The managers under the frame root, found once at creation.
    Ref<OVDataManager> dataManager;
    Ref<ABTestingManager> abTestingManager;
    Ref<AdsManager> adsManager;
    Ref<AnalyticsManager> analyticsManager;
    Ref<I18nManager> i18nManager;
    Ref<MmpManager> mmpManager;
    Ref<NoInternetManager> noInternetManager;
    Ref<PushNotificationManager> pushNotificationManager;
    Ref<RequestManager> requestManager;
    Ref<SettingManager> settingManager;
    Ref<SoundManager> soundManager;
    Ref<VibrationManager> vibrationManager;

    /// A level starts; ignored while one is running.
    void OnGameStarted(int level);
    /// The running level ends; ignored when none runs.
    void OnGameFinished(bool levelComplete, float score);

    /// The launch count is 1.
    bool IsFirstTimeAppLaunched() const;
    /// The stored launch count, 0 when absent.
    int GetPlayerLaunchCount() const;
    /// The UTC date of the first launch ("2026-12-25"), stored on first ask.
    std::string GetPlayerFirstDay();
    /// Today (UTC) is `day` days after the first launch day.
    bool IsPlayerRetentionDay(int day);
    /// The retention event of `day` was sent already.
    bool IsTodayEventSent(int day) const;
    /// On the 20th launch, "20_game_launch" becomes due (a pending marker in the store).
    void CheckMmpLaunchCountEvent();
    /// On the day after the first launch, "retention_d1" becomes due once (a pending marker).
    void CheckMmpRetentionEvent();
    /// Sends every due attribution event once the attribution SDK is up (now, or when it comes
    /// up); an event that cannot go out in this run stays due for the next.
    void SendPendingMmpEvents();

    /// The player allows analytics ("GDPR_ANALYTICS", true until refused). Every analytics and
    /// attribution event, the session record and its upload ask this first: a refusal drops them.
    bool AnalyticsAllowed() const;

    /// The UTC date of `moment` in the form every stored date uses ("2026-12-25").
    static std::string ShortDate(WallClock::TimePoint moment);

protected:
    void Awake() override;

private:
    void FindManagers();
    void FlushPendingMmpEvents();
};

}  // namespace Orvane::Playkit
