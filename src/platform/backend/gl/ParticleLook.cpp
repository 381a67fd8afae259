/*
 * Turns an effect's name and the seconds since its start into billboards, working out each
 * particle's place directly from its age. Emit finds the effect's row, gives each particle a birth
 * time, and draws its direction and pace from a hash of seed, round and index. The same arguments
 * therefore give the same particles, and a particle keeps its path from frame to frame.
 */
#include "platform/backend/gl/ParticleLook.h"

#include <cmath>
#include <numbers>

namespace {

struct Look {
    std::string_view effect;
    int count;
    float life;     // seconds a particle lives
    float speed;    // world units a second, outward
    float rise;     // extra upward speed
    float gravity;  // downward pull
    float size;     // diameter at birth; particles shrink to nothing over their life
    glm::vec4 colour;
};

constexpr Look kLooks[] = {
    {"MuzzleFlash", 8, 0.09f, 7.0f, 0.0f, 0.0f, 0.5f, {1.0f, 0.85f, 0.3f, 1.0f}},
    {"BulletTrail", 8, 0.14f, 0.2f, 0.0f, 0.0f, 0.16f, {1.0f, 0.95f, 0.6f, 0.9f}},
    {"BulletHit", 12, 0.28f, 5.5f, 1.5f, 9.0f, 0.14f, {1.0f, 0.75f, 0.25f, 1.0f}},  // sparks
    {"ZombieBurst", 22, 0.65f, 4.0f, 2.5f, 9.0f, 0.32f, {0.40f, 0.62f, 0.30f, 1.0f}},
    {"Explosion", 24, 0.8f, 5.0f, 2.0f, 4.0f, 0.7f, {1.0f, 0.5f, 0.1f, 1.0f}},
    {"Blast", 24, 0.8f, 5.0f, 2.0f, 4.0f, 0.7f, {1.0f, 0.45f, 0.1f, 1.0f}},
    {"Fuse", 5, 0.3f, 1.5f, 1.5f, 3.0f, 0.12f, {1.0f, 0.9f, 0.3f, 1.0f}},
    {"Spawn", 16, 0.8f, 1.2f, 2.0f, 0.0f, 0.25f, {0.6f, 0.9f, 1.0f, 0.9f}},
};
constexpr Look kPuff{"", 8, 0.6f, 1.0f, 1.0f, 0.0f, 0.2f, {1.0f, 1.0f, 1.0f, 0.8f}};

// A repeatable number in [0, 1) from two integers (a small integer hash).
float Hash(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    // Keeps 24 bits, which a float holds exactly, so the largest result is 16777215 / 16777216 and
    // never rounds up to 1.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

const Look& Find(std::string_view effect) {
    for (const Look& look : kLooks) {
        if (look.effect == effect) return look;
    }
    return kPuff;
}

}  // namespace

void ParticleLook::Emit(std::string_view effect, float seconds, bool loop, uint32_t seed, glm::vec3 origin,
                        std::vector<Billboard>& out) {
    const Look& look = Find(effect);
    for (int i = 0; i < look.count; ++i) {
        const auto index = static_cast<uint32_t>(i);
        // A looping effect keeps its particles staggered over one life; a single burst starts together.
        const float born = loop ? look.life * static_cast<float>(i) / static_cast<float>(look.count) : 0.0f;
        // The five looping Fuse particles, with a life of 0.3, are born at 0, 0.06, 0.12, 0.18 and
        // 0.24 seconds; those not yet born are skipped.
        float age = seconds - born;
        if (age < 0.0f) continue;
        if (loop) age = std::fmod(age, look.life);
        if (age >= look.life) continue;
        // Counts the lives already finished, so that each new life hashes to a new direction. The
        // Fuse particle born at 0.12 is, at second 1.0, in round 2 with an age of 0.28.
        const uint32_t round = loop ? static_cast<uint32_t>((seconds - born) / look.life) : 0u;
        const float turn = 2.0f * std::numbers::pi_v<float> * Hash(seed + round, index * 3);
        // An even height between -1 and 1, with `flat` completing the unit vector, spreads
        // directions evenly over a sphere; the absolute value below folds them into the upper
        // half.
        const float up = Hash(seed + round, index * 3 + 1) * 2.0f - 1.0f;
        const float flat = std::sqrt(1.0f - up * up);
        const glm::vec3 direction(flat * std::cos(turn), std::abs(up), flat * std::sin(turn));
        // Between 0.5 and 1.5 times the effect's speed. The three hashes use index * 3 plus 0, 1
        // and 2, so no two particles share a draw within a round.
        const float pace = look.speed * (0.5f + Hash(seed + round, index * 3 + 2));
        const glm::vec3 velocity = direction * pace + glm::vec3(0.0f, look.rise, 0.0f);
        const float left = 1.0f - age / look.life;
        Billboard particle;
        particle.centre = origin + velocity * age - glm::vec3(0.0f, 0.5f * look.gravity * age * age, 0.0f);
        // Size falls from full to 0.3 of the birth size, and the fade to nothing comes from alpha.
        particle.size = look.size * (0.3f + 0.7f * left);
        particle.colour = glm::vec4(glm::vec3(look.colour), look.colour.a * left);
        out.push_back(particle);
    }
}
