// Paints the game's icon at build time: a stone wall with battlements under a dusk sky and the
// red ring of a sight above it. Usage: holdout_icon OUT.png [SIZE]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <vector>

#include <glm/glm.hpp>

#include "platform/backend/gl/PngWriter.h"

namespace {

constexpr int kSamples = 4;  // per axis, for smooth edges

// The colour at a point of the unit square, y down.
glm::vec3 Paint(glm::vec2 p) {
    const glm::vec3 skyTop(0.10f, 0.14f, 0.26f), skyLow(0.55f, 0.30f, 0.25f);
    glm::vec3 colour = glm::mix(skyTop, skyLow, std::clamp(p.y / 0.62f, 0.0f, 1.0f));

    // The sight: a ring with four ticks, centred over the wall.
    const glm::vec2 centre(0.5f, 0.36f);
    const float r = glm::distance(p, centre);
    const glm::vec2 d = glm::abs(p - centre);
    const bool ring = std::abs(r - 0.2f) < 0.028f;
    const bool tick = (d.x < 0.016f && d.y > 0.12f && d.y < 0.27f) || (d.y < 0.016f && d.x > 0.12f && d.x < 0.27f);
    if (ring || tick) colour = glm::vec3(0.90f, 0.16f, 0.12f);

    // The wall: battlements from 0.58 down, bricks in offset rows, ground under it.
    const float wallTop = 0.62f;
    const bool merlon = p.y > wallTop - 0.08f && std::fmod(p.x + 0.04f, 0.2f) < 0.12f;
    if (p.y > wallTop || merlon) {
        const float row = std::floor((p.y - wallTop) / 0.07f);
        const float shift = std::fmod(std::abs(row), 2.0f) * 0.06f;
        const bool mortar =
            std::fmod(p.y - wallTop + 0.07f, 0.07f) < 0.008f || std::fmod(p.x + shift + 0.12f, 0.12f) < 0.008f;
        colour = mortar ? glm::vec3(0.30f, 0.29f, 0.28f) : glm::vec3(0.60f, 0.58f, 0.54f);
    }
    if (p.y > 0.9f) colour = glm::vec3(0.22f, 0.45f, 0.20f);

    // A dark frame keeps the edge readable on any background.
    const float edge = std::min(std::min(p.x, 1.0f - p.x), std::min(p.y, 1.0f - p.y));
    if (edge < 0.03f) colour = glm::vec3(0.06f, 0.07f, 0.10f);
    return colour;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: holdout_icon OUT.png [SIZE]\n";
        return 2;
    }
    const int size = argc > 2 ? std::atoi(argv[2]) : 256;
    if (size < 16 || size > 4096) {
        std::cerr << "holdout_icon: SIZE must be 16 to 4096\n";
        return 2;
    }
    std::vector<uint8_t> rgb(static_cast<size_t>(size) * static_cast<size_t>(size) * 3);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            glm::vec3 sum(0.0f);
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const glm::vec2 p(
                        (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / static_cast<float>(size),
                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) /
                            static_cast<float>(size));
                    sum += Paint(p);
                }
            }
            const glm::vec3 colour = sum / static_cast<float>(kSamples * kSamples);
            uint8_t* out = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 3];
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<uint8_t>(std::lround(std::clamp(colour[c], 0.0f, 1.0f) * 255.0f));
        }
    }
    return PngWriter::Save(argv[1], size, size, rgb) ? 0 : 1;
}
