#pragma once

#include "platform/core/Behaviour.h"

class GameObject;

/// The lock drawn on a pad that the tutorial keeps shut: a padlock and a short reason over the
/// pad while the stored tutorial step has not passed `lockedThroughStep`. It only shows the
/// lock; the pad's own rule decides what stepping on it does.
class PadLock : public Behaviour {
public:
    Ref<GameObject> mark;       // (scene) the padlock and its reason, over the pad
    int lockedThroughStep = 0;  // the last tutorial step at which the pad stays shut

protected:
    void Update() override;
};
