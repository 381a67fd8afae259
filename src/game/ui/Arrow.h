#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/StaticReset.h"

/// The tutorial arrow. So far: the start-up rule (early steps replay, later ones start the waves),
/// the step raise and the visibility flag; the arrow's steering is not written yet.
class Arrow : public Behaviour {
public:
    inline static bool isVisible = false;

    inline static StaticReset resetStatics{[] { isVisible = false; }};

    /// Raises the stored tutorial step to `i`; a lower or equal `i` does nothing.
    static void SetTutorialInt(int i);
    /// Hides the arrow until the next step.
    static void Disable();

protected:
    void Awake() override;
};
