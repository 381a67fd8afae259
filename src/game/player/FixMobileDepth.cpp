/*
 * Requests the depth texture once, on waking; without a Camera it does nothing.
 */
#include "game/player/FixMobileDepth.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

void FixMobileDepth::Awake() {
    if (Camera* camera = GetComponent<Camera>()) camera->depthTextureMode = Camera::DepthTextureMode::Depth;
}
