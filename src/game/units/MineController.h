#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"

/// The one decoy mine of the scene: while it is active every zombie walks to it and none attacks.
/// Only one mine waits at a time, since every zombie reads the same `MineTransform`.
class MineController : public Behaviour {
public:
    /// True while a decoy mine is waiting to explode. Written only through the two switches.
    inline static bool isMineActive = false;
    /// The mine placed last; zombies walk to its position. Kept after the blast.
    inline static Ref<GameObject> MineTransform;

    /// A mine is placed: the zombies go for `currentMine`.
    static void ActivateMine(GameObject& currentMine);
    /// The mine has gone off; `MineTransform` keeps its value.
    static void DeactivateMine();

    inline static StaticReset resetStatics{[] {
        isMineActive = false;
        MineTransform = nullptr;
    }};

protected:
    void Start() override;
};
