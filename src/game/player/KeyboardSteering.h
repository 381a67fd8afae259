#pragma once

#include <glm/glm.hpp>

/// The keyboard as a second way to steer the hero: W, A, S, D and the arrow keys held down give
/// a direction in the joystick's screen axes (x to the right, y up). Diagonals are as fast as
/// straight lines; opposite keys cancel each other.
class KeyboardSteering {
public:
    /// The direction of the steering keys held now, of length 1; zero when none steer.
    static glm::vec3 Look();
};
