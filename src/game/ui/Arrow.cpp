#include "game/ui/Arrow.h"

#include "game/enemies/EnemyController.h"
#include "game/ui/TutorialStep.h"
#include "game/world/StoredKeys.h"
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

void Arrow::SetTutorialInt(int i) {
    if (Prefs::GetInt(StoredKeys::kTutorial, TutorialStep::kNotBegun) >= i) return;
    Prefs::SetInt(StoredKeys::kTutorial, i);
    isVisible = true;
}

void Arrow::Disable() { isVisible = false; }
