/*
 * Steers the world arrow toward the target listed for the stored world while the static flag is
 * set. Flag and world are read anew at each physics step.
 */
#include "game/ui/Arrow1.h"

#include "game/shared/StoredKeys.h"
#include "game/ui/ArrowSteering.h"
#include "game/ui/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void Arrow1::SetWorldTutorial() { isVisible = true; }

void Arrow1::Disable() { isVisible = false; }

void Arrow1::Start() {
    UIManager::CheckWorldTutorial();
    if (StoredWorld() > kLastGuidedWorld && arrow) arrow->SetActive(false);
}

void Arrow1::FixedUpdate() {
    if (!arrow) return;
    const int world = StoredWorld();
    // World 2 takes entry 2; an index outside the list or an empty entry gives no target, which
    // hides the arrow below.
    const GameObject* target =
        world >= 0 && world < static_cast<int>(targets.size()) ? targets[static_cast<size_t>(world)].get() : nullptr;
    if (world > kLastGuidedWorld || !isVisible || !target) {
        if (arrow->activeSelf()) arrow->SetActive(false);
        return;
    }
    ArrowSteering::Step(*arrow, *target, Time::fixedDeltaTime());
}
