#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

class Rigidbody;

// Turning helpers shared by everything that walks or aims.

/// Normalised linear blend of two rotations, the short way round; `t` is clamped to [0, 1].
glm::quat Nlerp(glm::quat from, glm::quat to, float t);
/// The normalised vector, or zero for the zero vector.
glm::vec3 Direction(glm::vec3 v);
/// The heading of `v` in degrees about the up axis (0 along +z, 90 along +x), from its
/// ground-plane part alone; 90 for a vector with no ground-plane part.
float YawOf(glm::vec3 v);
/// The cosine and sine of half the angle that turns (1, 0) onto (`along`, `across`) in a plane,
/// found without angles: square roots and a division instead of an arc tangent, a sine and a
/// cosine. No turn, (1, 0), for the zero vector.
glm::vec2 HalfTurn(float along, float across);
/// The rotation about the up axis that turns +z onto the heading of `v` (see `YawOf`), by `HalfTurn`.
glm::quat HeadingRotation(glm::vec3 v);
/// From `from` to `to` in the ground plane (the height dropped). Structures stand with their
/// pivot at half their height while everything that walks stands on the ground, so reach and
/// heading between them are measured here.
glm::vec3 GroundOffset(glm::vec3 from, glm::vec3 to);
/// The length of `v` when it is below `limit`, else nothing; the same length `glm::length` gives,
/// without its square root for a vector plainly out of reach (scans over every zombie or wall).
std::optional<float> LengthBelow(glm::vec3 v, float limit);
/// The length of `GroundOffset`.
float GroundDistance(glm::vec3 a, glm::vec3 b);
/// Turns `body` part of the way (`fraction`, clamped to [0, 1]) toward the heading of `direction`.
void TurnToward(Rigidbody& body, glm::vec3 direction, float fraction);
