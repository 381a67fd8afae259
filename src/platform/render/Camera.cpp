/*
 * Keeps the list of live cameras, from which `main` picks, and converts between world space and
 * screen pixels. World points pass through the view matrix, the projection and the divide by w;
 * `ScreenPointToRay` takes the same path backwards. The combined matrix is cached per camera and
 * rebuilt when its inputs differ.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"

namespace {

// The cameras that are live now, in the order they went live. One list for the process: a camera
// joins in OnEnable and leaves in OnDisable, which every teardown runs.
std::vector<Ref<Camera>>& LiveCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

}  // namespace

Camera* Camera::main() {
    for (const Ref<Camera>& ref : LiveCameras()) {
        // A ref can come up empty, so it is tested before use.
        Camera* camera = ref.get();
        if (camera && camera->isActiveAndEnabled() && camera->gameObject().CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

void Camera::OnEnable() { LiveCameras().emplace_back(this); }

void Camera::OnDisable() {
    // Empty refs go too, so they do not pile up in the list.
    std::erase_if(LiveCameras(), [this](const Ref<Camera>& ref) { return !ref || ref.get() == this; });
}

int Camera::pixelWidth() const { return Screen::width(); }

int Camera::pixelHeight() const { return Screen::height(); }

// Cast before dividing: 1920 / 1080 in integers would give 1.
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::mat4 Camera::worldToCameraMatrix() const {
    const GameObject& object = gameObject();
    // The inverse of the camera's placement: move first, then turn back by the conjugate, which
    // inverts a unit quaternion. With an unturned camera at z = -10, the world origin lands at z =
    // 10.
    return glm::mat4_cast(glm::conjugate(object.rotation())) * glm::translate(glm::mat4(1.0f), -object.position());
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

const glm::mat4& Camera::worldToClipMatrix() const {
    // Holds everything the matrix depends on; a new input to either matrix must be added here, or
    // stale results are returned.
    const WorldToClip::From from{
        gameObject().transformVersion(), fieldOfView, nearClipPlane, farClipPlane, pixelWidth(), pixelHeight()};
    if (!worldToClip_.valid || !(worldToClip_.from == from)) {
        worldToClip_.matrix = projectionMatrix() * worldToCameraMatrix();
        worldToClip_.from = from;
        worldToClip_.valid = true;
    }
    return worldToClip_.matrix;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint) const {
    const glm::vec4 clip = worldToClipMatrix() * glm::vec4(worldPoint, 1.0f);
    // A point in the camera's own plane has no projection; keep the result finite.
    constexpr float kTiny = 1e-6f;
    // Clamped away from zero with its sign kept, so a point behind the camera still divides by a
    // negative w.
    const float w = clip.w >= 0.0f ? std::max(clip.w, kTiny) : std::min(clip.w, -kTiny);
    const glm::vec2 ndc = glm::vec2(clip) / w;
    // Maps -1..1 to pixels: 0 on a screen 800 wide gives 400. The depth returned is the unclamped
    // w.
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), clip.w};
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    const glm::vec2 ndc(screenPoint.x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f,
                        screenPoint.y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f);
    const glm::mat4 clipToCamera = glm::inverse(projectionMatrix());
    const auto unproject = [&](float depth) {
        // Unprojecting leaves a w other than 1, so dividing by it is needed to get a real
        // position.
        const glm::vec4 point = clipToCamera * glm::vec4(ndc, depth, 1.0f);
        return glm::vec3(point) / point.w;
    };
    const glm::vec3 nearPoint = unproject(-1.0f);
    const glm::vec3 farPoint = unproject(1.0f);
    const GameObject& object = gameObject();
    // The origin is turned and moved, the direction only turned; scale is left out, as in
    // `worldToCameraMatrix`.
    return Ray{object.position() + object.rotation() * nearPoint,
               object.rotation() * glm::normalize(farPoint - nearPoint)};
}
