// The hero's stored upgrades: income, speed and health, bought for money or for a rewarded ad,
// and their prices and levels on the upgrade buttons.
#include <cstdint>
#include <string>

#include "frame/OVManager.h"
#include "frame/ads/AdsManager.h"
#include "game/player/PlayerController.h"
#include "game/player/SoundManager.h"
#include "game/shared/CappedPrice.h"
#include "game/shared/Sounds.h"
#include "game/shared/StoredKeys.h"
#include "game/ui/GameTexts.h"
#include "game/ui/Notices.h"
#include "game/ui/UIManager.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

// These indices are also the order of kLevelKeys, of the local price arrays and of the buttons, so
// a change here must be made in all of them.
constexpr int kIncome = 0;
constexpr int kSpeed = 1;
constexpr int kHealth = 2;
constexpr int kUpgrades = 3;

constexpr const char* kLevelKeys[kUpgrades] = {StoredKeys::kIncomeLevel, StoredKeys::kSpeedLevel,
                                               StoredKeys::kHealthLevel};

// The price after a step that multiplies it by 2.5 or by 2.
int RaisedPrice(int price, bool byTwoAndAHalf) {
    // The product is formed in 64 bits, so a high price cannot overflow before CappedPrice sees
    // it. The division drops the fraction: 25 becomes 625 / 10 = 62.
    return CappedPrice(byTwoAndAHalf ? int64_t{price} * 25 / 10 : int64_t{price} * 2);
}

}  // namespace

void PlayerController::GetUpgrades(int upgradeIndex) {
    income = Prefs::GetInt(StoredKeys::kIncome, 2);
    speed = Prefs::GetFloat(StoredKeys::kSpeed, 4.0f);
    fullHealth = Prefs::GetInt(StoredKeys::kHealth, 200);
    // The health step also heals: current health gains the same 20 that TakeUpgradeStep adds to
    // the stored maximum. Other indices just reload the stored values.
    if (upgradeIndex == kHealth) health += 20;
}

void PlayerController::GetPrices() {
    incomePrice = Prefs::GetInt(StoredKeys::kIncomePrice, 20);
    speedPrice = Prefs::GetInt(StoredKeys::kSpeedPrice, 10);
    healthPrice = Prefs::GetInt(StoredKeys::kHealthPrice, 10);
    const int prices[kUpgrades] = {incomePrice, speedPrice, healthPrice};
    // Just the first three buttons, the paid ones, get a price and a level; child 0 carries the
    // price and child 2 the level.
    for (size_t i = 0; i < kUpgrades && i < playerUpgradeButtons.size(); ++i) {
        Button* button = playerUpgradeButtons[i].get();
        if (!button) continue;
        GameObject* priceLabel = button->gameObject().GetChild(0);
        GameObject* levelLabel = button->gameObject().GetChild(2);
        if (Text* text = priceLabel ? priceLabel->GetComponent<Text>() : nullptr)
            text->text = std::to_string(prices[i]);
        if (Text* text = levelLabel ? levelLabel->GetComponent<Text>() : nullptr) {
            text->text = "LVL" + std::to_string(Prefs::GetInt(kLevelKeys[i], 1));
        }
    }
}

void PlayerController::SetButtons() {
    // A button may outlive the hero, so its action holds a weak reference.
    const Ref<PlayerController> self(this);
    for (int i = 0; i < 2 * kUpgrades && i < static_cast<int>(playerUpgradeButtons.size()); ++i) {
        Button* button = playerUpgradeButtons[static_cast<size_t>(i)].get();
        if (!button) continue;
        // Buttons 0 to 2 are paid and 3 to 5 free, in the same order: button 4 gives index 1,
        // speed, for an ad.
        const int index = i % kUpgrades;
        const bool free = i >= kUpgrades;
        button->onClick.AddListener([self, index, free] {
            if (!self) return;
            if (free) {
                self->SetFreeUpgrades(index);
            } else {
                self->SetUpgrades(index);
            }
        });
    }
}

void PlayerController::SetUpgrades(int index) {
    const int prices[kUpgrades] = {incomePrice, speedPrice, healthPrice};
    if (index < 0 || index >= kUpgrades) return;
    // The price comes from the members that GetPrices last filled; money equal to the price is
    // enough.
    const int price = prices[index];
    if (UIManager::moneyAmount < price) return;
    // Stored before TakeUpgradeStep, whose call to GetPrices redraws the level label from this
    // key.
    Prefs::SetInt(kLevelKeys[index], Prefs::GetInt(kLevelKeys[index], 1) + 1);
    UIManager::SetMoney(-price);
    TakeUpgradeStep(index);
}

void PlayerController::SetFreeUpgrades(int index) {
    Orvane::Playkit::OVManager* frame = Orvane::Playkit::OVManager::instance.get();
    if (index < 0 || index >= kUpgrades || !frame || !frame->adsManager) return;
    const Ref<PlayerController> self(this);
    frame->adsManager->ShowRewarded([self, index](bool ok) {
        if (ok && self) self->TakeUpgradeStep(index);
    });
}

// Writes the new value and price to the store first, then reloads the members and labels from it,
// so that both follow the store.
void PlayerController::TakeUpgradeStep(int index) {
    switch (index) {
        case kIncome: {
            const int next = Prefs::GetInt(StoredKeys::kIncome, 2) + 1;
            Prefs::SetInt(StoredKeys::kIncome, next);
            // Derived from the new income and not from the last price, unlike speed and health.
            Prefs::SetInt(StoredKeys::kIncomePrice, CappedPrice(int64_t{GamePlay::NiceNumber(next)} * 10));
            break;
        }
        case kSpeed: {
            // In 32-bit floats 4 + 0.2k lands just below its decimal value, so the truncated
            // tenths run 1, 3, 5, ... and every third step costs 2.5 times the last one.
            const float next = Prefs::GetFloat(StoredKeys::kSpeed, 4.0f) + 0.2f;
            Prefs::SetFloat(StoredKeys::kSpeed, next);
            const int tenths = static_cast<int>((next - 4.0f) * 10.0f);
            // From the default price of 10 the tenths 1, 3 and 5 give 20, 40 and 100, as long as
            // CappedPrice leaves them unchanged.
            Prefs::SetInt(StoredKeys::kSpeedPrice, RaisedPrice(speedPrice, tenths % 3 == 2));
            break;
        }
        case kHealth: {
            const int next = Prefs::GetInt(StoredKeys::kHealth, 200) + 20;
            Prefs::SetInt(StoredKeys::kHealth, next);
            // Health grows by 20, so every third value divides by 3: from 200 and a price of 10,
            // 220 gives 20, 240 gives 50 and 260 gives 100.
            Prefs::SetInt(StoredKeys::kHealthPrice, RaisedPrice(healthPrice, next % 3 == 0));
            break;
        }
        default:
            return;
    }
    if (SoundManager::instance) SoundManager::instance->SetVoice(Sounds::kConfirm);
    Notices::Note(GameTexts::Say(kUpgradeEffects[index]));
    GetUpgrades(index);
    GetPrices();
}
