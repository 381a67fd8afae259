/*
 * Takes clip planes from a view-projection matrix and tests spheres against them, a rect being
 * tested as the sphere round its diagonal.
 */
#include "platform/backend/gl/ViewFrustum.h"

void ViewFrustum::Set(const glm::mat4& viewProjection) {
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int i = 0; i < 3; ++i) {
        planes_[static_cast<size_t>(2 * i)] = rows[3] + rows[i];
        planes_[static_cast<size_t>(2 * i + 1)] = rows[3] - rows[i];
    }
}

bool ViewFrustum::Visible(glm::vec3 centre, float radius) const {
    const glm::vec4 point(centre, 1.0f);
    for (const glm::vec4& plane : planes_) {
        // The planes are not normalised, so the radius is scaled by the normal's length instead.
        if (glm::dot(plane, point) < -radius * glm::length(glm::vec3(plane))) return false;
    }
    return true;
}

bool ViewFrustum::Visible(const Corners& corners) const {
    return Visible((corners[0] + corners[2]) * 0.5f, glm::length(corners[2] - corners[0]) * 0.5f);
}
