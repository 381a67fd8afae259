#pragma once

class GameObject;

/// How a guiding arrow follows the hero, one physics step at a time: it hovers 1.5 units from him
/// on the way to its target, half a unit up, turned toward the target on the ground; it hides
/// within 3 units of the target and shows again beyond. Shared by the tutorial and world arrows.
class ArrowSteering {
public:
    /// One step of `model` toward `target` as seen from the hero; `stepSeconds` is the step length.
    static void Step(GameObject& model, const GameObject& target, float stepSeconds);

    static constexpr float kArrivedDistance = 3.0f;
    static constexpr float kHoverDistance = 1.5f;
    static constexpr float kHoverHeight = 0.5f;
};
