/*
 * Runs the consent dialog from page to page and hands the player's two answers to the app data.
 * Awake must come first: it wires the buttons and saves the label keys that later translations
 * read. Show then fills the switches and opens the first page, the buttons move between pages
 * through ShowStep, and accepting on any page ends in Close. Close stores both answers, hides the
 * dialog and runs the action left by Show.
 */
#include "frame/ads/GdprManager.h"

#include "frame/I18nManager.h"
#include "frame/OVDataManager.h"
#include "frame/OVManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Orvane::Playkit {

void GdprManager::Awake() {
    BaseManager::Awake();
    dialogHold_ = Time::HoldWhile([this] { return canvas && canvas->activeInHierarchy(); });
    if (privacies.empty() && ovManager()) privacies = ovManager()->ovConfig.Privacies;
    if (pfBPrivacy && gridPrivacies) {
        for (const Privacy& privacy : privacies) {
            if (!privacy.display) continue;
            GameObject* button = gameObject().scene().Instantiate(pfBPrivacy->gameObject(), gridPrivacies.get());
            button->SetActive(true);
            if (Text* label = button->GetComponentInChildren<Text>()) label->text = privacy.label;
            // The listener keeps its own copy of the link, so it does not depend on the list entry
            // after this loop.
            const std::string link = privacy.link;
            button->GetComponent<Button>()->onClick.AddListener([link] { UrlOpener::Open(link); });
        }
    }
    HideAllSteps();
    // The keys must be saved before ShowTexts overwrites the labels with translations. A missing
    // label still adds an empty key, which keeps both lists aligned by index.
    for (const Ref<Text>& label : texts) _keys.push_back(label ? label->text : std::string());
    ShowTexts();
    const Ref<GdprManager> self(this);
    const auto on = [self](const Ref<Button>& button, std::function<void(GdprManager&)> press) {
        if (button) {
            button->onClick.AddListener([self, press] {
                if (self) press(*self);
            });
        }
    };
    on(bS1Accept, [](GdprManager& g) { g.Accept(); });
    on(bS1No, [](GdprManager& g) { g.ShowStep2(); });
    on(bS2Accept, [](GdprManager& g) { g.Accept(); });
    on(bS2Next, [](GdprManager& g) { g.ShowStep3(); });
    // A switch missing from the scene counts as a refusal.
    on(bS3Accept,
       [](GdprManager& g) { g.Close(g.togAnalytics && g.togAnalytics->isOn(), g.togAds && g.togAds->isOn()); });
    on(bS3Back, [](GdprManager& g) { g.ShowStep2(); });
}

void GdprManager::Show(std::function<void()> action) {
    if (const OVDataManager* data = ovManager() ? ovManager()->dataManager.get() : nullptr) {
        if (togAnalytics) togAnalytics->SetIsOn(data->GetGdprAnalytics());
        if (togAds) togAds->SetIsOn(data->GetGdprAds());
    }
    // Opening again before the dialog closes replaces the pending action, and the earlier one is
    // then not run.
    _action = std::move(action);
    ShowTexts();  // the language may have changed since the last opening
    ShowStep(step1);
}

void GdprManager::ShowTexts() {
    I18nManager* i18n = ovManager() ? ovManager()->i18nManager.get() : nullptr;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i]) texts[i]->text = ReplaceGameName(i18n ? i18n->GetString(_keys[i]) : _keys[i], productName);
    }
}

void GdprManager::Accept() { Close(true, true); }

void GdprManager::Close(bool analytics, bool ads) {
    if (const OVDataManager* data = ovManager() ? ovManager()->dataManager.get() : nullptr) {
        data->SetGdprAnalytics(analytics);
        data->SetGdprAds(ads);
    }
    HideAllSteps();
    // The action is taken out of the member before it runs, so it may call Show again without its
    // new action being lost. By now the answers are stored and the pages hidden.
    if (auto action = std::exchange(_action, {})) action();
}

void GdprManager::ShowStep(const Ref<GameObject>& step) {
    // This hides the canvas too, so it has to be switched on again below.
    HideAllSteps();
    if (canvas) canvas->SetActive(true);
    if (step) step->SetActive(true);
}

void GdprManager::HideAllSteps() {
    for (const Ref<GameObject>* object : {&canvas, &step1, &step2, &step3}) {
        if (*object) (*object)->SetActive(false);
    }
}

int GdprManager::shownStep() const {
    if (!canvas || !canvas->activeSelf()) return 0;
    const Ref<GameObject>* steps[] = {&step1, &step2, &step3};
    for (int i = 0; i < 3; ++i) {
        if (*steps[i] && (*steps[i])->activeSelf()) return i + 1;
    }
    return 0;
}

std::string GdprManager::ReplaceGameName(std::string text, std::string_view name) {
    // The search resumes after the inserted name, so a name that itself contains the placeholder
    // cannot loop forever. With "Hi [GAME]!" and "Fox", the match at 3 gives "Hi Fox!" and the
    // search goes on from 6.
    for (size_t at = text.find(GAME_PLACEHOLDER); at != std::string::npos;
         at = text.find(GAME_PLACEHOLDER, at + name.size()))
        text.replace(at, GAME_PLACEHOLDER.size(), name);
    return text;
}

}  // namespace Orvane::Playkit
