/*
 * Turns the trigger's enter event into a request to shut the gates, made only while `closeDoors`
 * is set, and its stay events into repeated healing.
 */
#include "game/units/BaseArea.h"

#include "game/player/PlayerController.h"
#include "game/world/GamePlay.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void BaseArea::OnTriggerEnter(Collider& other) {
    if (other.gameObject().CompareTag("Player") && GamePlay::closeDoors && GamePlay::instance) {
        GamePlay::instance->CloseDoors();
    }
}

void BaseArea::OnTriggerStay(Collider& other) {
    PlayerController* hero = PlayerController::instance.get();
    if (hero && &other.gameObject() == &hero->gameObject()) hero->Heal();
}
