#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "frame/BaseManager.h"
#include "platform/core/PauseHold.h"

class Button;
class Text;

namespace Orvane::Playkit {

/// The settings screen: switches for sound effects, music and haptics, the language button, the
/// data-privacy button and the version label, whose quick double tap opens the ad network's debug
/// panel. Hidden until `Show`; it closes itself through `bClose`.
class SettingManager : public BaseManager {
public:
    static constexpr glm::vec4 COLOR_ON{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 COLOR_OFF{0.7f, 0.7f, 0.7f, 1.0f};
    /// Two taps on the version label closer than this open the debug panel.
    static constexpr double kDoubleTapSeconds = 0.3;

    // Scene references.
    Ref<Button> bClose;
    Ref<Button> bDataPrivacy;
    Ref<Button> bSoundEffect;
    Ref<Button> bSoundMusic;
    Ref<Button> bVibration;
    Ref<GameObject> panelBts;
    Ref<Button> bLang;
    Ref<Text> tLang;  // the language button's picture: the language's own name, drawn as text
    Ref<Text> tVersion;
    Ref<Button> bVersion;
    /// A translated note the game leaves on this screen about what the screen does not hold.
    Ref<Text> tGameNote;

    /// Opens the screen; closes it.
    void Show();
    void Hide();
    /// Shows the translation of `key` as the game's note; an empty key hides the note.
    void ShowGameNote(const std::string& key);
    /// Colours each offered switch by its stored state.
    void UpdateIHM();
    /// The version text: "v<app>  sdk<frame>", and " (<group>)" when the install is in one.
    std::string VersionText() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void PressVersion();
    void ShowLanguage();

    std::optional<double> _versionLastClick;
    /// The open screen holds the game.
    PauseHold screenHold_;
};

}  // namespace Orvane::Playkit
