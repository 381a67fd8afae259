#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

/// One round sprite of an effect, facing the camera: world centre, diameter in world units, colour.
struct Billboard {
    glm::vec3 centre{0.0f};
    float size = 0.1f;
    glm::vec4 colour{1.0f};
};

/// What each named effect looks like, as particles computed from the time since it started: no
/// particle state is kept, so an effect costs nothing while it is not drawn. Unknown effect names
/// draw a small white puff.
class ParticleLook {
public:
    /// Appends the particles of `effect` at `origin`, `seconds` after its `Play`. `seed` keeps two
    /// systems playing the same effect from looking the same. O(particles of the effect).
    static void Emit(std::string_view effect, float seconds, bool loop, uint32_t seed, glm::vec3 origin,
                     std::vector<Billboard>& out);
};
