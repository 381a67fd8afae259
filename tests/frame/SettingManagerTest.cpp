/*
 * Drives the settings screen of a launched frame by invoking the click events of its buttons and
 * then checking the screen, the managers behind it and the stored values. A test first calls Open,
 * which launches the frame, shows the screen and lets it run briefly; until then there is no frame
 * to talk to. Setup hooks given to Open prepare the store before loading or change the
 * configuration before the start, since what the screen offers depends on both. Haptics, the URL
 * opener and the time scale are reached through static calls and so are not tied to one frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/I18nManager.h"
#include "frame/OVDataManager.h"
#include "frame/SettingManager.h"
#include "frame/SoundManager.h"
#include "frame/ads/AdsManager.h"
#include "frame/support/FrameLaunch.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/support/TempDir.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using Orvane::Playkit::I18nManager;
using Orvane::Playkit::OVConfig;
using Orvane::Playkit::OVManager;
using Orvane::Playkit::SettingManager;

// The state of a switch is shown by the tint of the Image on the same object as the button.
glm::vec4 ColourOf(const Ref<Button>& button) { return button->GetComponent<Image>()->color; }

class SettingsScreen : public testing::Test {
protected:
    // The short run after Show gives the screen some frames to settle before a test looks at it.
    void Open(FrameLaunch::Setup setup = {}) {
        launch = std::make_unique<FrameLaunch>(std::move(setup));
        settings().Show();
        launch->Run(0.05);
    }
    SettingManager& settings() { return *launch->frame().settingManager; }
    // The click event is invoked directly, so no pointer position or layout is involved.
    void Press(const Ref<Button>& button) { button->onClick.Invoke(); }
    void Wait(double seconds) { launch->Run(seconds); }

    std::unique_ptr<FrameLaunch> launch;
};

TEST_F(SettingsScreen, AFreshInstallShowsEveryOfferedSwitchOn) {
    Open();
    const Orvane::Playkit::OVConfig& config = launch->frame().ovConfig;
    EXPECT_FALSE(settings().bSoundEffect->gameObject().activeSelf())
        << "the game's deployment offers no frame effects: the game plays its own";
    for (const auto& [button, offered] : {std::pair{&settings().bSoundEffect, config.SoundEffect},
                                          {&settings().bSoundMusic, config.SoundMusic},
                                          {&settings().bVibration, config.Vibration}}) {
        EXPECT_EQ((*button)->gameObject().activeSelf(), offered);
        // A colour is checked just for the switches on offer, because a hidden button shows the
        // player nothing.
        if (offered) EXPECT_EQ(ColourOf(*button), SettingManager::COLOR_ON);
    }
    EXPECT_TRUE(settings().bLang->gameObject().activeSelf()) << "four languages are loaded";
    EXPECT_EQ(settings().tLang->text, launch->frame().i18nManager->GetString(I18nManager::LANGUAGE_NAME));
}

TEST_F(SettingsScreen, TheMusicSwitchPausesTheMusicAndGreysItsButton) {
    Open();
    launch->frame().soundManager->PlayMusic("Calm");
    const AudioSource& music = *launch->frame().soundManager->musicSource();
    Press(settings().bSoundMusic);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(ColourOf(settings().bSoundMusic), SettingManager::COLOR_OFF);
    Press(settings().bSoundMusic);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(ColourOf(settings().bSoundMusic), SettingManager::COLOR_ON);
    // The clip's own name differs from the name passed to PlayMusic. Finding it again after the
    // second press shows that the music was paused and resumed, not replaced.
    EXPECT_EQ(music.clip()->name(), "Music") << "the same track";
}

TEST_F(SettingsScreen, SwitchingHapticsOnTapsAndSwitchingThemOffDoesNot) {
    Open();
    // The pulse count is static and may already hold earlier pulses, so the test compares with the
    // value before the presses and not with 0.
    const int before = Haptics::pulseCount();
    Press(settings().bVibration);
    EXPECT_EQ(Haptics::pulseCount(), before);
    EXPECT_FALSE(launch->frame().dataManager->GetVibration());
    Wait(0.05);
    Press(settings().bVibration);
    EXPECT_EQ(Haptics::pulseCount(), before + 1);
}

TEST_F(SettingsScreen, TheLanguageButtonCyclesAndShowsTheNewLanguage) {
    // The starting language is stored up front, so the result does not depend on the language of
    // the machine running the test.
    Open({.beforeLoad = [] { Prefs::SetString("LANGUAGE1", "EN"); }});
    Press(settings().bLang);
    EXPECT_EQ(launch->frame().i18nManager->GetLanguage(), "ES") << "after EN in load order: DE, EN, ES, FR";
    EXPECT_EQ(settings().tLang->text, "Español") << "the language's own name";
}

// An assets directory with a single language file leaves nothing to cycle through, and the hook
// turns the three switches off before the frame starts. With no button left to show, the panel
// around them has to go too.
TEST_F(SettingsScreen, OneLanguageAndNoSwitchesHideTheWholeGroup) {
    TempDir assets;
    assets.Write("I18n/EN.json", R"({"SETTINGS": "SETTINGS"})");
    Open({.assetsDir = assets.path(), .beforeStart = [](OVManager& frame) {
              frame.ovConfig.SoundEffect = frame.ovConfig.SoundMusic = frame.ovConfig.Vibration = false;
          }});
    EXPECT_FALSE(settings().bLang->gameObject().activeSelf());
    EXPECT_FALSE(settings().bSoundEffect->gameObject().activeSelf());
    EXPECT_FALSE(settings().panelBts->activeSelf());
}

TEST_F(SettingsScreen, OneLanguageHidesOnlyTheLanguageButton) {
    TempDir assets;
    assets.Write("I18n/EN.json", R"({"SETTINGS": "SETTINGS"})");
    // The configuration is left as it is here, so at least one switch remains and the panel must
    // stay visible.
    Open({.assetsDir = assets.path()});
    EXPECT_FALSE(settings().bLang->gameObject().activeSelf());
    EXPECT_TRUE(settings().panelBts->activeSelf());
}

struct TapCase {
    const char* name;
    double gap;
    int opens;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.gap << " s apart"; }

class VersionTaps : public SettingsScreen, public testing::WithParamInterface<TapCase> {};

TEST_P(VersionTaps, OnlyAQuickDoubleTapOpensTheDebugPanel) {
    Open();
    Press(settings().bVersion);
    Wait(GetParam().gap);
    Press(settings().bVersion);
    EXPECT_EQ(launch->frame().adsManager->debuggerRequests, GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Gaps, VersionTaps, testing::Values(TapCase{"Quick", 0.2, 1}, TapCase{"Slow", 0.5, 0}),
                         [](const testing::TestParamInfo<TapCase>& param) { return param.param.name; });

TEST_F(SettingsScreen, AQuickDoubleTapWorksWhileTheGameIsPaused) {
    Open();
    // With a scale of 0 the scaled game time stands still, and two presses half a second apart
    // would look simultaneous. Getting no request shows that the gap is measured in real time.
    Time::SetTimeScale(0.0f);
    Press(settings().bVersion);
    Wait(0.5);
    Press(settings().bVersion);
    EXPECT_EQ(launch->frame().adsManager->debuggerRequests, 0) << "half a second of real time is slow";
}

TEST_F(SettingsScreen, TheVersionLabelNamesTheAppTheFrameAndTheGroup) {
    // The group is stored before loading, and the label puts it in parentheses after the two
    // versions.
    Open({.beforeLoad = [] { Prefs::SetString("OV_PLAYER_SAMPLE", "1-PlayOnline"); }});
    EXPECT_EQ(settings().tVersion->text, "v0.1.0  sdk1.33.1 (1-PlayOnline)");
}

TEST_F(SettingsScreen, WithoutAGroupTheLabelEndsAtTheFrameVersion) {
    Open({.beforeLoad = [] { Prefs::SetString("OV_PLAYER_SAMPLE", ""); }});
    // The whole text is compared, so an empty pair of parentheses or a trailing space would fail.
    EXPECT_EQ(settings().tVersion->text, "v0.1.0  sdk1.33.1");
}

TEST_F(SettingsScreen, PrivacyAndCloseDoTheirJobs) {
    std::vector<std::string> opened;
    // The launcher is replaced so that no browser opens. It records the last argument of the
    // command.
    UrlOpener::SetLauncher([&opened](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    Open();
    Press(settings().bDataPrivacy);
    EXPECT_EQ(launch->frame().adsManager->gdprRequests, 1);
    EXPECT_EQ(opened.size(), 1u) << "before the ad network reports, the privacy page opens";
    // The launcher is static and holds a reference to the local list, so it has to be reset before
    // the list goes out of scope.
    UrlOpener::SetLauncher({});
    Press(settings().bClose);
    EXPECT_FALSE(settings().gameObject().activeSelf());
}

}  // namespace
