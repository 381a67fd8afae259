#include "game/world/PadLock.h"

#include "frame/I18nElement.h"
#include "game/shared/StoredKeys.h"
#include "game/ui/Arrow.h"
#include "game/ui/TutorialHolds.h"
#include "platform/core/GameObject.h"

void PadLock::Update() {
    if (!mark) return;
    const char* shutBecause = TutorialHolds::PadShutBecause(gameObject().tag(), StoredTutorialStep(), Arrow::isVisible);
    if (shutBecause && reason && reason->key() != shutBecause) reason->SetKey(shutBecause);
    if (mark->activeSelf() != (shutBecause != nullptr)) mark->SetActive(shutBecause != nullptr);
}
