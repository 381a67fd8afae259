#include "content/GroundPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "content/LatticeHash.h"

namespace {

using glm::vec2;
using glm::vec3;

constexpr int kSamples = 2;  // per axis and texel, for clean edges of leaves, specks and joints

int Wrap(int i, int period) { return ((i % period) + period) % period; }

// Smooth value noise in [0, 1] over the tile, `cells` lattice cells a side; it repeats with the
// tile, so a ground drawn with it shows no seam.
float Noise(vec2 p, int cells, uint32_t salt) {
    const vec2 q = p * static_cast<float>(cells);
    const vec2 cell = glm::floor(q);
    vec2 f = q - cell;
    f = f * f * (3.0f - 2.0f * f);
    const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
    const auto at = [&](int dx, int dy) { return LatticeHash(Wrap(x + dx, cells), Wrap(y + dy, cells), salt); };
    return glm::mix(glm::mix(at(0, 0), at(1, 0), f.x), glm::mix(at(0, 1), at(1, 1), f.x), f.y);
}

// Octaves of noise from `cells` a side, each twice as fine and half as strong, in [0, 1].
float Layered(vec2 p, int cells, int octaves, uint32_t salt) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * Noise(p, cells << octave, salt + static_cast<uint32_t>(octave));
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

// The nearest of things strewn one to a cell of a `cells`-a-side grid, each at its own place in
// its cell: the offset from it to p (across the tile's edges too) and the hash naming it.
struct Strewn {
    vec2 offset;
    uint32_t id;
};
Strewn Nearest(vec2 p, int cells, uint32_t salt) {
    const vec2 q = p * static_cast<float>(cells);
    const int x = static_cast<int>(std::floor(q.x)), y = static_cast<int>(std::floor(q.y));
    Strewn best{vec2(1e9f), 0};
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int cx = Wrap(x + dx, cells), cy = Wrap(y + dy, cells);
            const vec2 centre = vec2(static_cast<float>(x + dx) + LatticeHash(cx, cy, salt),
                                     static_cast<float>(y + dy) + LatticeHash(cx, cy, salt + 1));
            const vec2 offset = q - centre;
            if (glm::dot(offset, offset) < glm::dot(best.offset, best.offset)) {
                best = {offset, static_cast<uint32_t>(cy * cells + cx)};
            }
        }
    }
    return best;
}

// Grass: broad patches of lusher and drier green, blades in fine streaks, and the broad stripes
// a mower leaves, two to a tile.
vec3 Meadow(vec2 p) {
    const float patches = Layered(p, 4, 3, 10);
    const float blades = Noise(vec2(p.x * 4.0f, p.y), 64, 20) * 0.6f + Noise(p, 128, 21) * 0.4f;
    // Edges a little soft, and away from the tile's own so that it meets its copy mid-stripe.
    const float across = std::fmod(p.x * 2.0f + 0.125f, 1.0f);
    const float stripe = 2.0f * (glm::smoothstep(0.0f, 0.02f, across) - glm::smoothstep(0.5f, 0.52f, across)) - 1.0f;
    const float light = 1.0f + 0.24f * (patches - 0.5f) + 0.20f * (blades - 0.5f) + 0.05f * stripe;
    const float dry = Noise(p, 8, 30);
    return light * vec3(1.0f + 0.10f * dry, 1.0f, 1.0f - 0.10f * dry);
}

// Fallen leaves: earth showing between leaves of orange, red, yellow and brown, two layers deep.
vec3 Leaves(vec2 p) {
    const float earth = 0.70f + 0.20f * Layered(p, 4, 3, 40);
    vec3 colour = vec3(earth, earth * 0.92f, earth * 0.85f);
    static constexpr std::array<vec3, 4> kLeaf{vec3(1.25f, 0.95f, 0.70f), vec3(1.22f, 0.80f, 0.66f),
                                               vec3(1.25f, 1.12f, 0.70f), vec3(0.92f, 0.80f, 0.68f)};
    for (const auto& [cells, salt] : {std::pair{18, 50u}, std::pair{26, 60u}}) {
        const Strewn leaf = Nearest(p, cells, salt);
        const float angle = LatticeHash(static_cast<int>(leaf.id), 0, salt + 2) * glm::pi<float>();
        const vec2 along(std::cos(angle), std::sin(angle));
        const float u = glm::dot(leaf.offset, along), v = glm::dot(leaf.offset, vec2(-along.y, along.x));
        if ((u * u) / (0.42f * 0.42f) + (v * v) / (0.22f * 0.22f) < 1.0f) {
            const float pick = LatticeHash(static_cast<int>(leaf.id), 1, salt + 3);
            const float vein = std::abs(v) < 0.02f ? 0.85f : 1.0f;
            colour = kLeaf[static_cast<size_t>(pick * static_cast<float>(kLeaf.size()))] * vein;
        }
    }
    return colour;
}

// Sand: wind ripples bent by the dunes' swell, and a fine grain.
vec3 Sand(vec2 p) {
    const float swell = Layered(p, 2, 3, 70);
    const float ripple = std::sin(glm::two_pi<float>() * (p.y * 14.0f + 2.0f * swell + 0.6f * Noise(p, 4, 71)));
    const float grain = Noise(p, 128, 72);
    const float light = 1.0f + 0.06f * ripple + 0.14f * (swell - 0.5f) + 0.10f * (grain - 0.5f);
    return light * vec3(1.0f, 0.99f, 0.96f + 0.06f * swell);
}

// Snow: soft drifts with blue in their hollows, hardly any grain.
vec3 Snow(vec2 p) {
    const float drift = Layered(p, 2, 4, 80);
    const float light = 1.0f + 0.16f * (drift - 0.5f) + 0.02f * (Noise(p, 128, 81) - 0.5f);
    const float hollow = std::max(0.0f, 0.5f - drift);
    return light * vec3(1.0f - 0.10f * hollow, 1.0f - 0.04f * hollow, 1.0f + 0.08f * hollow);
}

// Mud: wet dark puddles with grey water in them, clods and grain between.
vec3 Mud(vec2 p) {
    const float wet = Layered(p, 3, 4, 90);
    const float clods = Layered(p, 16, 2, 91);
    const float light = 1.0f + 0.22f * (clods - 0.5f) + 0.10f * (Noise(p, 128, 92) - 0.5f);
    const float puddle = glm::smoothstep(0.56f, 0.62f, wet);
    return glm::mix(light * vec3(1.0f, 1.0f, 0.96f), vec3(0.70f, 0.76f, 0.80f), puddle);
}

// Ash: grey drifts with black cinders in it and here and there a glowing ember.
vec3 Ash(vec2 p) {
    const float drift = Layered(p, 4, 3, 100);
    vec3 colour = vec3(1.0f + 0.22f * (drift - 0.5f) + 0.10f * (Noise(p, 128, 101) - 0.5f));
    const Strewn cinder = Nearest(p, 40, 102);
    const float size = 0.08f + 0.16f * LatticeHash(static_cast<int>(cinder.id), 2, 103);
    if (glm::length(cinder.offset) < size) {
        const bool ember = LatticeHash(static_cast<int>(cinder.id), 3, 104) < 0.06f;
        colour = ember ? vec3(1.9f, 0.95f, 0.45f) : vec3(0.55f);
    }
    return colour;
}

// Pavement: slabs of two units laid in offset rows, each its own shade, dark joints, stains.
vec3 Pavement(vec2 p) {
    constexpr float kSlabs = 4.0f;  // a side of the tile
    const float rowF = std::floor(p.y * kSlabs);
    const auto row = static_cast<int>(rowF);
    const float shift = (row % 2 == 0) ? 0.0f : 0.5f;
    const float columnF = std::floor(p.x * kSlabs + shift);
    const vec2 within(p.x * kSlabs + shift - columnF, p.y * kSlabs - rowF);
    const float joint = std::min({within.x, 1.0f - within.x, within.y, 1.0f - within.y});
    if (joint < 0.03f) return vec3(0.62f);
    const int column = Wrap(static_cast<int>(columnF), static_cast<int>(kSlabs));
    const float shade = 1.0f + 0.16f * (LatticeHash(column, row, 110) - 0.5f);
    const float stain = Layered(p, 4, 3, 111);
    const float grain = Noise(p, 128, 112);
    return vec3(shade * (1.0f + 0.16f * (stain - 0.5f) + 0.10f * (grain - 0.5f)));
}

// Grass at night: long blades in moonlight, darker clumps, no stripes.
vec3 NightGrass(vec2 p) {
    const float clumps = Layered(p, 4, 3, 120);
    const float blades = Noise(vec2(p.x * 4.0f, p.y), 64, 121) * 0.5f + Noise(p, 128, 122) * 0.5f;
    const float light = 1.0f + 0.55f * (clumps - 0.5f) + 0.45f * (blades - 0.5f);
    return light * vec3(0.94f, 1.0f + 0.12f * blades, 1.02f);
}

vec3 Surface(WorldLook::Surface surface, vec2 p) {
    switch (surface) {
        case WorldLook::Surface::Meadow:
            return Meadow(p);
        case WorldLook::Surface::Leaves:
            return Leaves(p);
        case WorldLook::Surface::Sand:
            return Sand(p);
        case WorldLook::Surface::Snow:
            return Snow(p);
        case WorldLook::Surface::Mud:
            return Mud(p);
        case WorldLook::Surface::Ash:
            return Ash(p);
        case WorldLook::Surface::Pavement:
            return Pavement(p);
        case WorldLook::Surface::NightGrass:
            return NightGrass(p);
    }
    return vec3(1.0f);
}

}  // namespace

std::vector<uint8_t> GroundPainter::Paint(WorldLook::Surface surface, int size) {
    if (size < 16 || (size & (size - 1)) != 0) return {};
    const auto texels = static_cast<size_t>(size) * static_cast<size_t>(size);
    std::vector<vec3> painted(texels);
    vec3 sum(0.0f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            vec3 colour(0.0f);
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const vec2 p =
                        (vec2(x, y) + (vec2(sx, sy) + 0.5f) / static_cast<float>(kSamples)) / static_cast<float>(size);
                    colour += Surface(surface, p);
                }
            }
            colour /= static_cast<float>(kSamples * kSamples);
            painted[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] = colour;
            sum += colour;
        }
    }
    // Mid grey on average in each channel: the shader's doubling then keeps the ground's colour.
    const vec3 balance = 0.5f * static_cast<float>(texels) / glm::max(sum, vec3(1e-6f));
    std::vector<uint8_t> rgba(texels * 4);
    for (size_t i = 0; i < texels; ++i) {
        const vec3 colour = glm::clamp(painted[i] * balance, 0.0f, 1.0f);
        for (int c = 0; c < 3; ++c)
            rgba[i * 4 + static_cast<size_t>(c)] = static_cast<uint8_t>(std::lround(colour[c] * 255.0f));
        rgba[i * 4 + 3] = 255;
    }
    return rgba;
}
