// The hero's stored upgrades and their prices on the upgrade buttons.
#include "game/player/PlayerController.h"

#include <string>

#include "game/world/StoredKeys.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void PlayerController::GetUpgrades(int upgradeIndex) {
    income = Prefs::GetInt(StoredKeys::kIncome, 2);
    speed = Prefs::GetFloat(StoredKeys::kSpeed, 4.0f);
    fullHealth = Prefs::GetInt(StoredKeys::kHealth, 200);
    if (upgradeIndex == 2) health += 20;
}

void PlayerController::GetPrices() {
    incomePrice = Prefs::GetInt(StoredKeys::kIncomePrice, 20);
    speedPrice = Prefs::GetInt(StoredKeys::kSpeedPrice, 10);
    healthPrice = Prefs::GetInt(StoredKeys::kHealthPrice, 10);
    const int prices[] = {incomePrice, speedPrice, healthPrice};
    const int levels[] = {Prefs::GetInt(StoredKeys::kIncomeLevel, 1), Prefs::GetInt(StoredKeys::kSpeedLevel, 1),
                          Prefs::GetInt(StoredKeys::kHealthLevel, 1)};
    for (size_t i = 0; i < 3 && i < playerUpgradeButtons.size(); ++i) {
        Button* button = playerUpgradeButtons[i].get();
        if (!button) continue;
        GameObject* priceLabel = button->gameObject().GetChild(0);
        GameObject* levelLabel = button->gameObject().GetChild(2);
        if (Text* text = priceLabel ? priceLabel->GetComponent<Text>() : nullptr)
            text->text = std::to_string(prices[i]);
        if (Text* text = levelLabel ? levelLabel->GetComponent<Text>() : nullptr) {
            text->text = "LVL" + std::to_string(levels[i]);
        }
    }
}

// Stand-in: the upgrade buttons get their actions once buying upgrades is written.
void PlayerController::SetButtons() {}
