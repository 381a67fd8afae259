#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Ray.h"

/// A perspective view from its object along the object's +z, with y up and +x to the right (the
/// game's left-handed axes). Pixel sizes come from `Screen`; screen points are in pixels with y
/// measured up from the bottom edge.
class Camera final : public Component {
public:
    enum class DepthTextureMode { None, Depth };

    /// The first live camera (enabled, on an active object) tagged "MainCamera", in the order
    /// they went live; nullptr when there is none. O(cameras).
    static Camera* main();

    /// The screen size in pixels, from `Screen`.
    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height.
    float aspect() const;

    /// World to camera space: the camera at the origin looking along +z; scale is ignored.
    glm::mat4 worldToCameraMatrix() const;
    /// Camera space to clip space with OpenGL's depth range (-1 at the near plane, 1 at the far);
    /// clip w is the depth along the view direction.
    glm::mat4 projectionMatrix() const;

    /// x and y in pixels (the screen's centre for a point straight ahead), z the distance in
    /// front of the camera along its view direction: negative for a point behind it.
    glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint) const;
    /// The ray from the near plane through the pixel `screenPoint` (y up from the bottom).
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;

    /// Vertical, in degrees.
    float fieldOfView = 60.0f;
    /// World units in front of the camera.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Whether the renderer also keeps a depth texture for this camera.
    DepthTextureMode depthTextureMode = DepthTextureMode::None;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Projection × view as last worked out, with what it was worked out from: labels over units ask
    // for screen points many times a frame of a camera that moves once a frame at most. A copied
    // camera works its own out afresh.
    struct WorldToClip {
        WorldToClip() = default;
        WorldToClip(const WorldToClip&) {}
        WorldToClip& operator=(const WorldToClip&) {
            valid = false;
            return *this;
        }
        struct From {
            uint64_t transformVersion;
            float fieldOfView, nearClipPlane, farClipPlane;
            int width, height;
            bool operator==(const From&) const = default;
        };
        bool valid = false;
        From from{};
        glm::mat4 matrix{1.0f};
    };
    const glm::mat4& worldToClipMatrix() const;

    mutable WorldToClip worldToClip_;
};
