#include "game/ui/PopUpScript.h"

void PopUpScript::Awake() { instance = this; }

void PopUpScript::ActivateRewards(int index) {
    ++requestedOffers;
    lastRequestedIndex = index;
}

void PopUpScript::ActivateToturials(int index) { lastTutorialCard = index; }
