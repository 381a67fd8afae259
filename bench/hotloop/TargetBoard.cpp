/*
 * Lays out the targets centred on the origin and shifts which of them are active, so that the
 * chasers have to change goals.
 */
#include "TargetBoard.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

void TargetBoard::CreateTargets() {
    for (int i = 0; i < kTargetCount; ++i) {
        GameObject* target = gameObject().scene().CreateObject("Target" + std::to_string(i));
        // Columns 0 to 5 give x from -10 to 10, rows 0 to 4 give z from -8 to 8.
        target->SetPosition(
            {static_cast<float>((i % kColumns) * 4 - 10), 0.0f, static_cast<float>((i / kColumns) * 4 - 8)});
        targets_.emplace_back(target);
    }
}

// The board was created before the chasers, so it runs first in each step.
void TargetBoard::FixedUpdate() {
    if (step_ % kStepsPerShift == 0) {
        const int shift = step_ / kStepsPerShift;
        for (int i = 0; i < kTargetCount; ++i) {
            // Shift 0 turns off targets 0, 7, 14, 21 and 28; shift 1 turns off 6, 13, 20 and 27.
            if (GameObject* target = targets_[static_cast<size_t>(i)].get()) target->SetActive((i + shift) % 7 != 0);
        }
    }
    ++step_;
}
