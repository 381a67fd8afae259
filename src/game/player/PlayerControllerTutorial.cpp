// The tutorial's hooks in the hero: which hiring pads it holds back, the steps and cards that
// the first hires bring, and the arrow that hides once the hero fights while the waves begin.
#include "game/player/PlayerController.h"

#include "game/enemies/EnemyController.h"
#include "game/shared/StoredKeys.h"
#include "game/ui/Arrow.h"
#include "game/ui/PopUpScript.h"
#include "game/ui/TutorialHolds.h"
#include "game/ui/TutorialStep.h"
#include "platform/core/GameObject.h"

namespace {

// The tutorial cards that open at the first hires.
constexpr int kSoldierCard = 0;
constexpr int kBuilderCard = 1;
constexpr int kMinerCard = 2;

void OpenTutorialCard(int index) {
    if (PopUpScript::instance) PopUpScript::instance->ActivateToturials(index);
}

}  // namespace

bool PlayerController::TutorialHoldsBack(const GameObject& pad, int step) const {
    return TutorialHolds::PadShutBecause(pad.tag(), step, Arrow::isVisible) != nullptr;
}

void PlayerController::AfterHireAttempt(const GameObject& pad, int step) {
    if (pad.CompareTag("Mine") && step == TutorialStep::kSecondHostageFollows) {
        OpenTutorialCard(kMinerCard);
        if (EnemyController::instance) EnemyController::instance->CallZombies();
        Arrow::SetTutorialInt(TutorialStep::kMinerHired);
    } else if (pad.CompareTag("Builder") && step == TutorialStep::kHostageFollows) {
        OpenTutorialCard(kBuilderCard);
        Arrow::SetTutorialInt(TutorialStep::kBuilderHired);
    } else if (pad.CompareTag("Warrior") && step == TutorialStep::kWorldHostageFollows) {
        OpenTutorialCard(kSoldierCard);
        Arrow::SetTutorialInt(TutorialStep::kSoldierHired);
    }
}

void PlayerController::OnFightingWhileWavesBegin() {
    if (StoredTutorialStep() == TutorialStep::kMinerHired) Arrow::Disable();
}
