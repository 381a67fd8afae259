/*
 * Stores the pose only when called; a later call overwrites it.
 */
#include "game/player/FixPosition.h"

#include "platform/core/GameObject.h"

void FixPosition::Initialize() {
    startPos = gameObject().position();
    startRot = gameObject().rotation();
}
