#pragma once

#include "platform/core/Behaviour.h"

class Rigidbody;
class TargetBoard;

/// A hot-loop zombie: every physics step it finds the nearest of the board's live targets in the
/// ground plane and walks toward it, stopping 0.5 short. It writes its rigid body's position when
/// it has one, else its object's.
class Chaser : public Behaviour {
public:
    explicit Chaser(TargetBoard& board) : board_(&board) {}

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    Ref<TargetBoard> board_;
    Ref<Rigidbody> body_;
};
