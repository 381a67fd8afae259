#include "game/ui/Arrow.h"

#include "game/enemies/EnemyController.h"
#include "platform/prefs/Prefs.h"

void Arrow::Awake() {
    isVisible = false;
    if (Prefs::GetInt("Tutorial", 0) > 3) {
        // A player past the first hire gets the waves from the first moment.
        if (EnemyController::instance) EnemyController::instance->CallZombies();
    } else {
        Prefs::SetInt("Tutorial", -1);  // the first steps are replayed at every launch
    }
}

void Arrow::SetTutorialInt(int i) {
    if (Prefs::GetInt("Tutorial", -1) >= i) return;
    Prefs::SetInt("Tutorial", i);
    isVisible = true;
}

void Arrow::Disable() { isVisible = false; }
