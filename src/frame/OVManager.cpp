/*
 * Starts the frame and carries launch and level events to the managers that use them. Awake
 * settles which frame root stays, loads the settings, finds the managers, counts the launch and
 * then marks attribution events as due. Due events live as markers in the preference store, so
 * they survive a run in which attribution does not come up; FlushPendingMmpEvents later sends or
 * drops them. OnGameStarted and OnGameFinished work as a pair around HasGameStarted.
 */
#include "frame/OVManager.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdio>

#include "frame/ABTestingManager.h"
#include "frame/AnalyticsManager.h"
#include "frame/I18nManager.h"
#include "frame/MmpManager.h"
#include "frame/NoInternetManager.h"
#include "frame/OVDataManager.h"
#include "frame/PushNotificationManager.h"
#include "frame/RequestManager.h"
#include "frame/SettingManager.h"
#include "frame/SoundManager.h"
#include "frame/VibrationManager.h"
#include "frame/ads/AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Saturating.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/sdk/DeviceInfo.h"

namespace Orvane::Playkit {

namespace {

// Stands for "no first day stored"; GetPlayerFirstDay replaces it with today's date.
constexpr const char* kNoDate = "NoDate";

// The stored first day, or nullopt (with one warning) when it is not a date or lies where the
// device's clock never goes: such a day could never be followed by a retention day.
std::optional<std::chrono::sys_days> ParseShortDate(const std::string& text) {
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    char tail = 0;
    // The extra %c catches trailing text. "2026-12-25" fills three fields and is accepted, while
    // "2026-12-25x" fills four and is refused.
    if (std::sscanf(text.c_str(), "%d-%u-%u%c", &y, &m, &d, &tail) == 3) {
        const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
        // Rounded inward, so that both limits are whole days that the clock's own type can still
        // express.
        const auto earliest = std::chrono::ceil<std::chrono::days>(WallClock::TimePoint::min());
        const auto latest = std::chrono::floor<std::chrono::days>(WallClock::TimePoint::max());
        // ok() has to come first: 2026-02-30 would otherwise convert to 2 March and pass as a real
        // day.
        if (date.ok() && std::chrono::sys_days{date} >= earliest && std::chrono::sys_days{date} <= latest)
            return std::chrono::sys_days{date};
    }
    spdlog::warn("[Playkit] stored {} \"{}\" is not a date of the device's clock; no retention day follows it",
                 OVManager::PLAYER_FIRST_DAY, text);
    return std::nullopt;
}

}  // namespace

// Zero-padded and cut at UTC midnight. ParseShortDate reads this form back, so the two must change
// together.
std::string OVManager::ShortDate(WallClock::TimePoint moment) {
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(moment)};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

void OVManager::Awake() {
    if (instance && instance.get() != this) {
        // A second frame root (from a reloaded scene) gives way to the one already running.
        Destroy(&gameObject());
        // Leaves before the launch is counted, so a reloaded scene does not count as another
        // launch.
        return;
    }
    instance = this;
    BaseManager::Awake();
    if (!gameObject().parent()) SceneManager::DontDestroyOnLoad(&gameObject());
    ovConfig = OVConfig::Load();
    FindManagers();

    // The count is raised before the checks, because CheckMmpLaunchCountEvent compares the new
    // value. Sending comes last so that an event falling due in this launch can go out in it. On a
    // first run the retention check also stores the first day, through GetPlayerFirstDay.
    Prefs::SetInt(PLAYER_LAUNCH_COUNT, SaturatingAdd(GetPlayerLaunchCount(), 1));
    CheckMmpLaunchCountEvent();
    CheckMmpRetentionEvent();
    SendPendingMmpEvents();

    if (!DeviceInfo::IsDevelopmentBuild()) {
        // Store builds never write the frame's debug logs.
        ovConfig.activeLogs = 0;
        ovConfig.ABDebugLog = false;
    }
    spdlog::info("[Playkit] OVManager : Initialize !");
}

// A manager that is not under the root leaves its handle empty, which is why the methods here test
// a handle before using it.
void OVManager::FindManagers() {
    const GameObject& root = gameObject();
    dataManager = root.GetComponentInChildren<OVDataManager>();
    abTestingManager = root.GetComponentInChildren<ABTestingManager>();
    adsManager = root.GetComponentInChildren<AdsManager>();
    analyticsManager = root.GetComponentInChildren<AnalyticsManager>();
    i18nManager = root.GetComponentInChildren<I18nManager>();
    mmpManager = root.GetComponentInChildren<MmpManager>();
    noInternetManager = root.GetComponentInChildren<NoInternetManager>();
    pushNotificationManager = root.GetComponentInChildren<PushNotificationManager>();
    requestManager = root.GetComponentInChildren<RequestManager>();
    settingManager = root.GetComponentInChildren<SettingManager>(true);  // the screen starts hidden
    soundManager = root.GetComponentInChildren<SoundManager>();
    vibrationManager = root.GetComponentInChildren<VibrationManager>();
}

// The game count rises once per accepted start, so a repeated call during a running level neither
// counts nor reaches analytics.
void OVManager::OnGameStarted(int level) {
    if (HasGameStarted) return;
    HasGameStarted = true;
    if (analyticsManager) analyticsManager->OnGameStarted(level);
    Prefs::SetInt(PLAYER_GAME_COUNT, SaturatingAdd(Prefs::GetInt(PLAYER_GAME_COUNT, 0), 1));
}

// The flag is cleared first, so a second finish for the same level adds nothing to the level
// counters.
void OVManager::OnGameFinished(bool levelComplete, float score) {
    if (!HasGameStarted) return;
    HasGameStarted = false;
    if (analyticsManager) analyticsManager->OnGameFinished(levelComplete, score);
    if (dataManager) dataManager->IncrementLevelPlayed(levelComplete);
}

// Without a data manager there is no stored refusal to read, and the answer is yes.
bool OVManager::AnalyticsAllowed() const { return !dataManager || dataManager->GetGdprAnalytics(); }

// Holds for the whole first run, since Awake has already raised the count from 0 to 1.
bool OVManager::IsFirstTimeAppLaunched() const { return GetPlayerLaunchCount() == 1; }

int OVManager::GetPlayerLaunchCount() const { return Prefs::GetInt(PLAYER_LAUNCH_COUNT, 0); }

std::string OVManager::GetPlayerFirstDay() {
    std::string firstDay = Prefs::GetString(PLAYER_FIRST_DAY, kNoDate);
    if (firstDay == kNoDate) {
        firstDay = ShortDate(WallClock::Now());
        Prefs::SetString(PLAYER_FIRST_DAY, firstDay);
    }
    return firstDay;
}

// Counts calendar days in UTC, not spans of 24 hours. With a first day of 2026-12-25, day 1 is the
// whole of 2026-12-26, even if the first launch came a minute before midnight; on the 27th it is
// false again.
bool OVManager::IsPlayerRetentionDay(int day) {
    const std::optional<std::chrono::sys_days> firstDay = ParseShortDate(GetPlayerFirstDay());
    if (!firstDay) return false;
    // Compared in days, so that a first day near the end of the clock's range cannot overflow.
    return *firstDay + std::chrono::days{day} == std::chrono::floor<std::chrono::days>(WallClock::Now());
}

bool OVManager::IsTodayEventSent(int day) const {
    return Prefs::GetInt(PLAYER_RETENTION_D + std::to_string(day), 0) == 1;
}

// Equality makes the event due on one launch only. The marker, not the count, carries it into
// later launches.
void OVManager::CheckMmpLaunchCountEvent() {
    if (GetPlayerLaunchCount() == 20) Prefs::SetInt(PENDING_20_LAUNCH, 1);
}

void OVManager::CheckMmpRetentionEvent() {
    constexpr int kDay = 1;
    // An event already dealt with or still waiting is not marked again, which matters when the app
    // starts several times on the same day.
    if (IsTodayEventSent(kDay) || Prefs::HasKey(PENDING_RETENTION_D1) || !IsPlayerRetentionDay(kDay)) return;
    Prefs::SetInt(PENDING_RETENTION_D1, 1);
}

void OVManager::SendPendingMmpEvents() {
    if (!mmpManager) return;
    if (mmpManager->initialised()) {
        FlushPendingMmpEvents();
        return;
    }
    // The listener captures nothing and goes through the instance handle, so a frame root that is
    // gone by then is skipped.
    mmpManager->OnMmpsInit.AddListener([] {
        if (instance) instance->FlushPendingMmpEvents();
    });
}

void OVManager::FlushPendingMmpEvents() {
    struct Due {
        const char* marker;
        const char* event;
        std::string sentKey;  // set to 1 once the event is done with, or empty
    };
    // The launch event needs no sent key, because the count passes 20 once. The retention day can
    // see many launches, so it keeps one, "OV_PLAYER_RETENTION_D1", the same key
    // IsTodayEventSent(1) reads.
    const Due due[] = {{PENDING_20_LAUNCH, "20_game_launch", ""},
                       {PENDING_RETENTION_D1, "retention_d1", PLAYER_RETENTION_D + std::string("1")}};
    const Attribution* sdk = mmpManager ? mmpManager->attribution() : nullptr;
    const bool canSend = sdk && sdk->ready();
    for (const Due& event : due) {
        if (!Prefs::HasKey(event.marker)) continue;
        // A refusal drops the event for good; otherwise it waits for a run with attribution up.
        if (AnalyticsAllowed()) {
            // The marker stays in place here, which is what makes the next run try again.
            if (!canSend) continue;
            mmpManager->SendEvent(event.event);
        }
        // Reached after a send and after a refusal alike. The sent key is set in both cases, so a
        // dropped retention event does not become due again that day.
        Prefs::DeleteKey(event.marker);
        if (!event.sentKey.empty()) Prefs::SetInt(event.sentKey, 1);
    }
}

}  // namespace Orvane::Playkit
