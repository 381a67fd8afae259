#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/StaticReset.h"

class GameObject;

/// The tutorial arrow: it hovers beside the hero and points at the target of the stored tutorial
/// step; the first steps replay at every launch, later ones start the waves at once.
class Arrow : public Behaviour {
public:
    Ref<GameObject> arrow;                 // (scene) the arrow model
    std::vector<Ref<GameObject>> targets;  // (scene) entry n: where the arrow points at step n, 0 to 8

    inline static bool isVisible = false;

    inline static StaticReset resetStatics{[] { isVisible = false; }};

    /// Raises the stored tutorial step to `i`; a lower or equal `i` does nothing.
    static void SetTutorialInt(int i);
    /// Hides the arrow until the next step.
    static void Disable();

protected:
    void Awake() override;
    void FixedUpdate() override;
};
