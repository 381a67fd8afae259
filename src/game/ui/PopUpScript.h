#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/StaticReset.h"

/// The reward pop-ups. Stand-in: it only records the offers asked of it; the pop-ups, their
/// cool-down and their ads are not written yet.
class PopUpScript : public Behaviour {
public:
    inline static Ref<PopUpScript> instance;

    inline static StaticReset resetStatics{[] { instance = nullptr; }};

    /// Asks for reward offer `index` (0 = magnet). Stand-in: counts the request, opens nothing.
    void ActivateRewards(int index);
    /// Opens tutorial card `index`. Stand-in: records the card asked for, opens nothing.
    void ActivateToturials(int index);

    /// Stand-in bookkeeping: how many offers were asked for, and the last index asked.
    int requestedOffers = 0;
    int lastRequestedIndex = -1;
    int lastTutorialCard = -1;

protected:
    void Awake() override;
};
