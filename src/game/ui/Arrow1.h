#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/StaticReset.h"

class GameObject;

/// The world arrow: it points at the next world's pad while the gems would pay for it, in the
/// worlds below 7.
class Arrow1 : public Behaviour {
public:
    std::vector<Ref<GameObject>> targets;  // (scene) entry w: the pad to world w + 1, for w = 0 to 6
    Ref<GameObject> arrow;                 // (scene) the arrow model

    inline static bool isVisible = false;

    inline static StaticReset resetStatics{[] { isVisible = false; }};

    static void SetWorldTutorial();
    static void Disable();

    /// The last world whose next pad the arrow can show.
    static constexpr int kLastGuidedWorld = 6;

protected:
    void Start() override;
    void FixedUpdate() override;
};
