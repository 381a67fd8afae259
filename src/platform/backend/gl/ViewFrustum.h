#pragma once

#include <array>
#include <glm/glm.hpp>

/// The six planes bounding what a camera sees (left, right, bottom, top, near, far), taken from its
/// view-projection matrix, to skip what lies wholly outside.
class ViewFrustum {
public:
    using Corners = std::array<glm::vec3, 4>;

    void Set(const glm::mat4& viewProjection);
    /// Whether a sphere of `radius` round `centre` is at least partly in view.
    bool Visible(glm::vec3 centre, float radius) const;
    /// Whether a world-space rect is at least partly in view.
    bool Visible(const Corners& corners) const;

private:
    std::array<glm::vec4, 6> planes_{};
};
