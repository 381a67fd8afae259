#pragma once

#include "platform/core/Behaviour.h"

class GameObject;

/// The first leaf of a gate. While both leaves stand it swings them open, in opposite directions,
/// when the hero comes near, and back shut when he has gone.
class Door : public Behaviour {
public:
    bool closeToPlayer = false;
    float rotateSpeed = 4.0f;  // degrees per frame, whatever the frame time
    /// The other leaf of the gate: the next sibling of this one.
    Ref<GameObject> neighbour;

protected:
    void Start() override;
    void Update() override;
};
