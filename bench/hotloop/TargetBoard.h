#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "platform/core/Behaviour.h"

class GameObject;

/// The hot loop's 30 targets and their schedule (`ChaseRules`). Once a step, before the chasers
/// run, the board publishes the ground positions of the targets alive and active, so that a
/// chaser's scan reads one flat array instead of checking every target's handle and transform.
class TargetBoard : public Behaviour {
public:
    /// Creates the targets on their grid as roots of the board's scene.
    void CreateTargets();
    /// The live targets of this step as (x, z), in grid order: the order the chasers scan.
    const std::vector<glm::vec2>& livePositions() const { return livePositions_; }

protected:
    void FixedUpdate() override;

private:
    std::vector<Ref<GameObject>> targets_;
    std::vector<glm::vec2> livePositions_;
    int step_ = 0;
};
