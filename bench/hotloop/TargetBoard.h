#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

class GameObject;

/// The hot loop's 30 targets, and their schedule: every 500 physics steps, starting at step 0,
/// target i is active exactly when (i + step / 500) mod 7 is not 0.
class TargetBoard : public Behaviour {
public:
    static constexpr int kColumns = 6;
    static constexpr int kRows = 5;
    static constexpr int kTargetCount = kColumns * kRows;
    static constexpr int kStepsPerShift = 500;

    /// Creates the targets on the 6 x 5 grid (4 units apart) as roots of the board's scene.
    void CreateTargets();
    /// In grid order; the chasers scan them in this order.
    const std::vector<Ref<GameObject>>& targets() const { return targets_; }

protected:
    void FixedUpdate() override;

private:
    std::vector<Ref<GameObject>> targets_;
    int step_ = 0;
};
