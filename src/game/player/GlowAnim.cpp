#include "game/player/GlowAnim.h"

#include "platform/core/GameObject.h"

namespace {

// A fixed step per frame, whatever the frame time: the glint's pace is tied to the frame rate.
constexpr float kStepPerFrame = 10.0f;
// The sweep restarts this many ranges left of its start, which makes the pause between glints.
constexpr float kRestartRanges = -4.0f;

}  // namespace

void GlowAnim::Update() {
    glm::vec3 position = gameObject().localPosition();
    position.x += kStepPerFrame;
    gameObject().SetLocalPosition(position.x > rangeX ? glm::vec3(kRestartRanges * rangeX, 0.0f, 0.0f) : position);
}
