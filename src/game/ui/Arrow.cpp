/*
 * Drives the tutorial arrow from two pieces of shared state: the stored step, which picks the
 * target, and the static isVisible flag. FixedUpdate reads both anew, so a change made through the
 * static methods shows at the next physics step.
 */
#include "game/ui/Arrow.h"

#include "game/enemies/EnemyController.h"
#include "game/shared/StoredKeys.h"
#include "game/ui/ArrowSteering.h"
#include "game/ui/TutorialStep.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"

void Arrow::Awake() {
    isVisible = false;
    if (StoredTutorialStep() > TutorialStep::kSecondHostageFollows) {
        // A player past the first hire gets the waves from the first moment.
        if (EnemyController::instance) EnemyController::instance->CallZombies();
    } else {
        Prefs::SetInt(StoredKeys::kTutorial, TutorialStep::kNotBegun);  // the first steps are replayed at every launch
    }
}

void Arrow::FixedUpdate() {
    if (!arrow) return;
    const int step = StoredTutorialStep();
    const GameObject* target =
        step >= 0 && step < static_cast<int>(targets.size()) ? targets[static_cast<size_t>(step)].get() : nullptr;
    if (step >= TutorialStep::kOver || !isVisible || !target) {
        if (arrow->activeSelf()) arrow->SetActive(false);
        return;
    }
    ArrowSteering::Step(*arrow, *target, Time::fixedDeltaTime());
}

void Arrow::SetTutorialInt(int i) {
    // Steps only go up: with 3 stored, a call with 3 or 2 ends here and does not bring back an
    // arrow that Disable hid.
    if (Prefs::GetInt(StoredKeys::kTutorial, TutorialStep::kNotBegun) >= i) return;
    Prefs::SetInt(StoredKeys::kTutorial, i);
    isVisible = true;
}

void Arrow::Disable() { isVisible = false; }
