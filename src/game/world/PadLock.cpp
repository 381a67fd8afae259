#include "game/world/PadLock.h"

#include "game/shared/StoredKeys.h"
#include "platform/core/GameObject.h"

void PadLock::Update() {
    if (!mark) return;
    const bool locked = StoredTutorialStep() <= lockedThroughStep;
    if (mark->activeSelf() != locked) mark->SetActive(locked);
}
