#include "game/world/PadLock.h"

#include "frame/I18nElement.h"
#include "game/shared/StoredKeys.h"
#include "game/ui/Arrow.h"
#include "game/ui/TutorialHolds.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"

void PadLock::Update() {
    if (!mark) return;
    // The rule reads the stored step and the arrow only: nothing to do until one of them moves.
    const uint64_t prefs = Prefs::Version();
    if (prefs == prefsSeen_ && Arrow::isVisible == arrowSeen_) return;
    prefsSeen_ = prefs;
    arrowSeen_ = Arrow::isVisible;
    const char* shutBecause = TutorialHolds::PadShutBecause(gameObject().tag(), StoredTutorialStep(), Arrow::isVisible);
    if (shutBecause && reason && reason->key() != shutBecause) reason->SetKey(shutBecause);
    if (mark->activeSelf() != (shutBecause != nullptr)) mark->SetActive(shutBecause != nullptr);
}
