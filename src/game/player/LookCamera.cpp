/*
 * Aims its object at the main camera each frame; without one, the rotation stays.
 */
#include "game/player/LookCamera.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

void LookCamera::Update() {
    const Camera* camera = Camera::main();
    if (camera) gameObject().LookAt(camera->gameObject().position(), glm::vec3(1.0f, 0.0f, 0.0f));
}
