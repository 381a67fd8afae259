#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/StaticReset.h"

/// The world arrow. Stand-in: only its visibility flag; its steering is not written yet.
class Arrow1 : public Behaviour {
public:
    inline static bool isVisible = false;

    inline static StaticReset resetStatics{[] { isVisible = false; }};

    static void SetWorldTutorial();
    static void Disable();
};
