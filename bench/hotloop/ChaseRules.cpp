/*
 * Deals the crowd its seeded starting places and folds final ground positions into one number, so
 * that two runs can be compared bit for bit.
 */
#include "ChaseRules.h"

#include <cstring>

#include "platform/random/RandomGenerator.h"

namespace ChaseRules {

std::vector<glm::vec3> ZombieStarts(uint64_t seed, int count) {
    RandomGenerator random(seed);
    std::vector<glm::vec3> starts;
    starts.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Angle first, then radius, two draws a zombie: another order would give the same seed a
        // different crowd.
        const float angle = random.Range(0.0f, 2.0f * 3.14159265358979f);
        const float radius = random.Range(60.0f, 100.0f);
        starts.emplace_back(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    }
    return starts;
}

uint64_t Checksum(const std::vector<glm::vec2>& groundPositions) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (const glm::vec2& position : groundPositions) {
        for (const float coordinate : {position.x, position.y}) {
            uint32_t bits = 0;
            std::memcpy(&bits, &coordinate, sizeof bits);
            // Low byte first by shifts, so the hash does not depend on the machine's byte order.
            for (int byte = 0; byte < 4; ++byte) {
                hash ^= (bits >> (8 * byte)) & 0xffu;
                hash *= 0x100000001b3ULL;
            }
        }
    }
    return hash;
}

}  // namespace ChaseRules
