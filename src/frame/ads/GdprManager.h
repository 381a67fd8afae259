#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/BaseManager.h"
#include "frame/ads/Privacy.h"
#include "platform/core/PauseHold.h"

class Button;
class Text;
class Toggle;

namespace Orvane::Playkit {

/// The consent dialog for users under data-protection rules, in three pages: accept all or say
/// no; accept all or go on to the details; the two switches (analytics, personalised ads) to
/// confirm. The choices go to the app data; the caller's action runs once per closing. The
/// partners of the deployment are listed with links to their privacy pages.
class GdprManager : public BaseManager {
public:
    static constexpr std::string_view GAME_PLACEHOLDER = "[GAME]";

    // Scene references.
    Ref<GameObject> canvas;
    Ref<Button> pfBPrivacy;  // template of one partner button
    Ref<GameObject> gridPrivacies;
    Ref<GameObject> step1;
    Ref<GameObject> step2;
    Ref<GameObject> step3;
    Ref<Button> bS1Accept;
    Ref<Button> bS1No;
    Ref<Button> bS2Accept;
    Ref<Button> bS2Next;
    Ref<Button> bS3Accept;
    Ref<Button> bS3Back;
    Ref<Toggle> togAnalytics;
    Ref<Toggle> togAds;
    std::vector<Ref<Text>>
        texts;                // the dialog's labels: keys of the language tables that may name the game as "[GAME]"
    std::string productName;  // what "[GAME]" becomes
    std::vector<Privacy> privacies;  // the deployment's list when left empty

    /// Opens the dialog on page 1 with the switches as stored; `action` runs when it closes.
    void Show(std::function<void()> action);
    /// Consents to both, closes, runs the action.
    void Accept();
    void ShowStep(const Ref<GameObject>& step);
    void ShowStep2() { ShowStep(step2); }
    void ShowStep3() { ShowStep(step3); }
    void HideAllSteps();
    /// The page shown: 1 to 3, or 0 while closed.
    int shownStep() const;

    /// The keys of `texts` (their texts as built), in order.
    const std::vector<std::string>& textKeys() const { return _keys; }

    /// `text` with every "[GAME]" replaced by `name`.
    static std::string ReplaceGameName(std::string text, std::string_view name);

protected:
    void Awake() override;

private:
    void Close(bool analytics, bool ads);
    /// Shows every label in the player's language, the game named.
    void ShowTexts();

    std::function<void()> _action;
    std::vector<std::string> _keys;  // one per entry of `texts`
    /// The dialog on screen holds the game.
    PauseHold dialogHold_;
};

}  // namespace Orvane::Playkit
