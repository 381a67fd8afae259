/*
 * Reads the steering keys afresh on each call and folds opposite keys into one signed value per
 * axis, keeping no state.
 */
#include "game/player/KeyboardSteering.h"

#include "game/shared/Steering.h"
#include "platform/input/Input.h"

namespace {

float Held(KeyCode letter, KeyCode arrow) { return Input::GetKey(letter) || Input::GetKey(arrow) ? 1.0f : 0.0f; }

}  // namespace

glm::vec3 KeyboardSteering::Look() {
    const float x = Held(KeyCode::D, KeyCode::RightArrow) - Held(KeyCode::A, KeyCode::LeftArrow);
    const float y = Held(KeyCode::W, KeyCode::UpArrow) - Held(KeyCode::S, KeyCode::DownArrow);
    // W with D gives (1, 1), shortened to about (0.71, 0.71).
    return Direction({x, y, 0.0f});
}
