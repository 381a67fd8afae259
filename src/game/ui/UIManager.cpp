#include "game/ui/UIManager.h"

#include <string>

#include "frame/OVManager.h"
#include "game/ui/Arrow.h"
#include "game/ui/Arrow1.h"
#include "game/ui/TutorialStep.h"
#include "game/world/StoredKeys.h"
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
    if (OVManager::instance) OVManager::instance->OnGameStarted(StoredWorld() + 1);
    SetGem(0);
    SetMoney(0);
}

void UIManager::SetMoney(int money) {
    moneyAmount = StoredValues::SaturatingAdd(Prefs::GetInt(StoredKeys::kMoney, moneyAmount), money);
    Prefs::SetInt(StoredKeys::kMoney, moneyAmount);
    if (moneyText) moneyText->text = std::to_string(moneyAmount);
    if (StoredTutorialStep() == TutorialStep::kMinerHired && moneyAmount > 9)
        Arrow::SetTutorialInt(TutorialStep::kMoneyEarned);
}

void UIManager::SetGem(int gem) {
    gemAmount = StoredValues::SaturatingAdd(Prefs::GetInt(StoredKeys::kGem, gemAmount), gem);
    Prefs::SetInt(StoredKeys::kGem, gemAmount);
    if (gemText) gemText->text = std::to_string(gemAmount);
    CheckWorldTutorial();
}

void UIManager::CheckWorldTutorial() {
    if (gemAmount < Prefs::GetInt(StoredKeys::Price(StoredWorld() + 1), 0)) {
        Arrow1::Disable();
    } else {
        Arrow1::SetWorldTutorial();
    }
}

void UIManager::CallInter() {}

void UIManager::Restart() { SceneManager::LoadScene(SceneManager::GetActiveScene().name()); }
