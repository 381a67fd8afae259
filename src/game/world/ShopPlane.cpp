/*
 * Turns standing still on a pad into payment. Start restores what earlier runs left; Update then
 * paces the bites, and each unit passes through SetText, which keeps the price, label, balance and
 * stored price in step and calls Aim when nothing is left. Aim branches on the pad's target and
 * tag. World pads save their price after every unit, while tower pads store only a completion flag
 * under their object name.
 */
#include "game/world/ShopPlane.h"

#include <spdlog/spdlog.h>

#include "game/player/KeyboardSteering.h"
#include "game/player/PlayerController.h"
#include "game/player/SoundManager.h"
#include "game/player/UpgradeWeapons.h"
#include "game/shared/Sounds.h"
#include "game/shared/StoredKeys.h"
#include "game/shared/StoredValues.h"
#include "game/ui/UIManager.h"
#include "game/units/HostageController.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kPadReach = 2.0f;
constexpr float kTickInterval = 0.13f;
constexpr float kGateSwing = 130.0f;

// A finger on the screen or the steering keys held: the player is walking, not standing to pay.
bool Steering() {
    return Input::touchCount() > 0 || Input::GetMouseButton(0) || KeyboardSteering::Look() != glm::vec3(0.0f);
}

GameObject* DoorAt(int index) {
    if (!GamePlay::instance) return nullptr;
    const auto& doors = GamePlay::instance->doors;
    return index < static_cast<int>(doors.size()) ? doors[static_cast<size_t>(index)].get() : nullptr;
}
}  // namespace

void ShopPlane::Start() {
    GameObject* label = gameObject().GetChild(0);
    priceText = label ? label->GetComponent<Text>() : nullptr;
    acceleration = 1;
    siblingIndex_ = gameObject().GetSiblingIndex();
    if (target == Target::World) {
        priceKey_ = StoredKeys::Price(siblingIndex_);
        price = StoredPrice();
        Prefs::SetInt(priceKey_, price);
        // Doors come in pairs by sibling index: pad 3 takes doors 6 and 7. An index past the list
        // leaves a null door, which Aim skips.
        door1 = DoorAt(2 * siblingIndex_);
        door2 = DoorAt(2 * siblingIndex_ + 1);
        // Nothing is left to pay. Leaving here matters, since SetText(0) at price 0 would call Aim
        // and replay the sound and the opening.
        if (price == 0) {
            gameObject().SetActive(false);
            return;
        }
    }
    SetText(0);
    if (Prefs::GetInt(gameObject().name(), 0) == 1) {
        gameObject().SetActive(false);
        if (tower) tower->SetActive(true);
    }
}

void ShopPlane::Update() {
    // A fallen hero pays nothing, even where he lies on a pad.
    const PlayerController* standing =
        PlayerController::instance && !PlayerController::instance->dead ? PlayerController::instance.get() : nullptr;
    const GameObject* hero = standing ? &standing->gameObject() : nullptr;
    const bool onPad = hero && glm::distance(hero->position(), gameObject().position()) < kPadReach;
    const bool paying = onPad && !Steering() && price > 0 && Balance() >= 1;
    if (!paying) {
        // Touching the screen, stepping off or running dry starts the pacing again at one unit,
        // also in the frame right after a full tick, when the timer has just gone back to 0.
        acceleration = 1;
        interval = 0.0f;
        return;
    }
    interval += Time::deltaTime();
    if (interval <= kTickInterval) return;

    // Paid one unit at a time so that neither price nor balance is driven below zero. With price 5
    // the bites are 1 and 2, then the bite of 4 pays the last 2, SetText calls Aim, and the third
    // pass resets the pacing and returns without a flight.
    for (int unit = 0; unit < acceleration; ++unit) {
        if (price <= 0 || Balance() == 0) {
            // The bite could not be paid in full: no flight, and the pacing starts over.
            acceleration = 1;
            return;
        }
        SetText(1);
    }
    if (GamePlay::instance) {
        if (isCrystal) {
            GamePlay::instance->PayGem(gameObject());
        } else {
            GamePlay::instance->PayMoney(gameObject());
        }
    }
    acceleration = StoredValues::SaturatingAdd(acceleration, acceleration);
    interval = 0.0f;
}

int ShopPlane::StoredPrice() const {
    const int stored = Prefs::GetInt(priceKey_, price);
    // Here price still holds the scene's full price. With 500 in the scene, a stored 620 is
    // rejected: for pad 2 a stored world of 3 gives 0, which hides the pad, and a stored world of
    // 1 gives the full 500.
    if (stored >= 0 && stored <= price) return stored;
    // A damaged store: this pad's world is paid for when the stored world has reached it.
    const int mended = Prefs::GetInt(StoredKeys::kWorld, 0) >= siblingIndex_ ? 0 : price;
    spdlog::warn("store: \"{}\" was {}, outside 0 to {}; using {}", priceKey_, stored, price, mended);
    return mended;
}

int ShopPlane::Balance() const { return isCrystal ? UIManager::gemAmount : UIManager::moneyAmount; }

void ShopPlane::SetText(int money) {
    price -= money;
    if (priceText) priceText->text = std::to_string(price);
    if (isCrystal) {
        UIManager::SetGem(-money);
    } else {
        UIManager::SetMoney(-money);
    }
    if (target == Target::World) Prefs::SetInt(priceKey_, price);
    // Zero is hit exactly because ticks pay single units. The check stays last so that the balance
    // and the stored 0 are written before the pad completes.
    if (price == 0) Aim();
}

void ShopPlane::Aim() {
    if (SoundManager::instance) SoundManager::instance->SetVoice(Sounds::kPadDone);
    if (target == Target::Tower) {
        // Start reads this flag under the same name and shows the tower at once on later launches.
        Prefs::SetInt(gameObject().name(), 1);
        gameObject().SetActive(false);
        if (tower) {
            tower->SetActive(true);
            tower->SetPosition(gameObject().position());
            tower->SetLocalScale(glm::vec3(0.0f));
            Tween::Scale(*tower, glm::vec3(1.0f), 0.5f);
        }
        return;
    }
    // Other World pads only record completion and stay active; with price 0, Update no longer
    // charges them.
    if (!gameObject().CompareTag("NewWorld")) {
        Prefs::SetInt(StoredKeys::WorldPadComplete(siblingIndex_), 1);
        return;
    }
    if (GamePlay::instance) GamePlay::instance->SetWorld(siblingIndex_);
    if (door1) Tween::LocalRotate(*door1, door1->localEulerAngles() + glm::vec3(0.0f, 0.0f, kGateSwing), 0.5f);
    if (door2) Tween::LocalRotate(*door2, door2->localEulerAngles() - glm::vec3(0.0f, 0.0f, kGateSwing), 0.5f);
    if (colliderDoor) colliderDoor->SetActive(true);
    GamePlay::closeDoors = true;
    if (HostageController::instance) HostageController::instance->DisableHostages();
    gameObject().SetActive(false);
    if (GamePlay::instance) {
        if (auto* weapons = GamePlay::instance->GetComponent<UpgradeWeapons>()) weapons->SetOpenWeapons();
    }
}
