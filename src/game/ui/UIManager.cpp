#include "game/ui/UIManager.h"

#include <string>

#include "frame/OVManager.h"
#include "game/ui/Arrow.h"
#include "game/ui/Arrow1.h"
#include "game/world/StoredValues.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"

namespace {
Text* CounterLabel(const Ref<GameObject>& resources, int group) {
    GameObject* holder = resources ? resources->GetChild(group) : nullptr;
    GameObject* label = holder ? holder->GetChild(0) : nullptr;
    return label ? label->GetComponent<Text>() : nullptr;
}
}  // namespace

void UIManager::Awake() {
    uIManager = this;
    moneyText = CounterLabel(resources, 0);
    gemText = CounterLabel(resources, 1);
}

void UIManager::Start() {
    using Orvane::Playkit::OVManager;
    if (OVManager::instance) OVManager::instance->OnGameStarted(Prefs::GetInt("World", 0) + 1);
    SetGem(0);
    SetMoney(0);
}

void UIManager::SetMoney(int money) {
    moneyAmount = StoredValues::SaturatingAdd(Prefs::GetInt("Money", moneyAmount), money);
    Prefs::SetInt("Money", moneyAmount);
    if (moneyText) moneyText->text = std::to_string(moneyAmount);
    if (Prefs::GetInt("Tutorial", 0) == 4 && moneyAmount > 9) Arrow::SetTutorialInt(5);
}

void UIManager::SetGem(int gem) {
    gemAmount = StoredValues::SaturatingAdd(Prefs::GetInt("Gem", gemAmount), gem);
    Prefs::SetInt("Gem", gemAmount);
    if (gemText) gemText->text = std::to_string(gemAmount);
    CheckWorldTutorial();
}

void UIManager::CheckWorldTutorial() {
    const std::string nextPadKey = "Price" + std::to_string(Prefs::GetInt("World", 0) + 1);
    if (gemAmount < Prefs::GetInt(nextPadKey, 0)) {
        Arrow1::Disable();
    } else {
        Arrow1::SetWorldTutorial();
    }
}

void UIManager::CallInter() {}

void UIManager::Restart() { SceneManager::LoadScene(SceneManager::GetActiveScene().name()); }
