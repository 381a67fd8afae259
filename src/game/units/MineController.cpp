/*
 * Both switches write shared static state; Start resets only the flag, not the target.
 */
#include "game/units/MineController.h"

void MineController::ActivateMine(GameObject& currentMine) {
    MineTransform = &currentMine;
    isMineActive = true;
}

void MineController::DeactivateMine() { isMineActive = false; }

void MineController::Start() { isMineActive = false; }
