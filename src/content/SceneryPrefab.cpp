#include "content/SceneryPrefab.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "content/Colours.h"
#include "content/Shapes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/RenderBounds.h"

namespace {

constexpr float kWallGap = 1.6f;     // clear ground between a side wall and the first trees
constexpr float kBandWidth = 18.0f;  // how far out the woods reach; the meadow goes on beyond
constexpr float kMeadowMargin = 80.0f;
constexpr float kSpacing = 2.8f;  // of the grid the trees are strewn from
constexpr float kTallest = 5.4f;
constexpr float kPatch = 9.0f;  // the side of a patch of woods skipped whole out of view

constexpr glm::vec4 kMeadow{0.47f, 0.58f, 0.34f, 1.0f};
constexpr glm::vec4 kPine{0.20f, 0.42f, 0.24f, 1.0f};
constexpr glm::vec4 kPineLight{0.29f, 0.52f, 0.28f, 1.0f};
constexpr glm::vec4 kBark{0.40f, 0.28f, 0.18f, 1.0f};

// A repeatable number in [0, 1) for a grid cell and a purpose.
float Hash(int x, int z, uint32_t salt) {
    uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(z) * 0x85EBCA77u ^ salt * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

// The sun's shadow of something `height` tall and `width` across standing on `object`'s foot, a
// soft patch pushed away from the sun (it shines from behind the camera, a little left). Given
// in the object's own frame, which may be scaled by `scale`.
void SunShadow(GameObject* object, float height, float width, glm::vec3 scale = glm::vec3(1.0f)) {
    const glm::vec3 away{0.35f * 0.5f * height, 0.0f, 0.45f * 0.5f * height};
    object->AddComponent<BlobShadow>(
        (away - glm::vec3(0.0f, object->localPosition().y, 0.0f) + glm::vec3(0.0f, 0.02f, 0.0f)) / scale, width * 0.7f);
}

glm::vec4 Shade(glm::vec4 colour, float amount) { return {glm::vec3(colour) * amount, colour.a}; }

// A pine of two cone tiers on a trunk, `height` tall. The crown carries the tiers' scale; the
// trunk and the upper tier undo it in their own.
void Pine(Scene& scene, GameObject* parent, glm::vec3 at, float height, float tint) {
    const float width = height * 0.45f;
    const float trunk = height * 0.22f;
    const glm::vec3 crownScale{width, height * 0.55f, width};
    GameObject* crown =
        Shapes::Solid(scene, "Pine", parent, PrimitiveType::Cone,
                      at + glm::vec3(0.0f, trunk + crownScale.y * 0.5f, 0.0f), crownScale, Shade(kPine, tint));
    Shapes::Solid(scene, "Top", crown, PrimitiveType::Cone, {0.0f, 0.55f, 0.0f}, {0.7f, 0.8f, 0.7f},
                  Shade(kPineLight, tint));
    Shapes::Solid(scene, "Trunk", crown, PrimitiveType::Box, {0.0f, -0.5f - trunk * 0.5f / crownScale.y, 0.0f},
                  {0.16f, trunk / crownScale.y, 0.16f}, kBark);
    SunShadow(crown, height, width, crownScale);
}

void Bush(Scene& scene, GameObject* parent, glm::vec3 at, float size, float tint) {
    const glm::vec3 scale{size, size * 0.75f, size};
    GameObject* bush = Shapes::Solid(scene, "Bush", parent, PrimitiveType::Rock,
                                     at + glm::vec3(0.0f, size * 0.3f, 0.0f), scale, Shade(kPineLight, tint));
    SunShadow(bush, size * 0.75f, size, scale);
}

void Rock(Scene& scene, GameObject* parent, glm::vec3 at, float size, float turn) {
    GameObject* rock =
        Shapes::Solid(scene, "Rock", parent, PrimitiveType::Rock, at + glm::vec3(0.0f, size * 0.2f, 0.0f),
                      {size, size * 0.6f, size * 0.8f}, Shade(Colours::kRock, 0.9f + 0.3f * turn));
    rock->SetLocalEulerAngles({0.0f, turn * 360.0f, 0.0f});
    SunShadow(rock, 0.0f, size * 0.8f, {size, size * 0.6f, size * 0.8f});
}

// A short run of old fence: posts and two rails, along x.
void FenceRun(Scene& scene, GameObject* parent, glm::vec3 at, float turn) {
    GameObject* run = Shapes::Empty(scene, "OldFence", parent, at);
    run->SetLocalEulerAngles({0.0f, turn, 0.0f});
    for (int post = 0; post < 4; ++post) {
        Shapes::Solid(scene, "Post", run, PrimitiveType::Box, {static_cast<float>(post) * 1.3f - 1.95f, 0.55f, 0.0f},
                      {0.16f, 1.1f, 0.16f}, Colours::kWood);
    }
    for (float y : {0.45f, 0.85f}) {
        Shapes::Solid(scene, "Rail", run, PrimitiveType::Box, {0.0f, y, 0.0f}, {4.2f, 0.1f, 0.06f}, Colours::kFence);
    }
}

// Strews the woods over the rect [x0, x1) x [z0, z1) of the map, pines up to `tallest` high.
void Woods(Scene& scene, GameObject* parent, float x0, float x1, float z0, float z1, float tallest) {
    const int i0 = static_cast<int>(std::floor(x0 / kSpacing)), i1 = static_cast<int>(std::floor(x1 / kSpacing));
    const int k0 = static_cast<int>(std::floor(z0 / kSpacing)), k1 = static_cast<int>(std::floor(z1 / kSpacing));
    for (int i = i0; i <= i1; ++i) {
        for (int k = k0; k <= k1; ++k) {
            const glm::vec3 at{(static_cast<float>(i) + Hash(i, k, 1)) * kSpacing, 0.0f,
                               (static_cast<float>(k) + Hash(i, k, 2)) * kSpacing};
            if (at.x < x0 || at.x >= x1 || at.z < z0 || at.z >= z1) continue;
            const float kind = Hash(i, k, 3);
            if (kind < 0.55f) {
                Pine(scene, parent, at, tallest * (0.5f + 0.5f * Hash(i, k, 4)), 0.8f + 0.4f * Hash(i, k, 5));
            } else if (kind < 0.72f) {
                Bush(scene, parent, at, 0.7f + 0.8f * Hash(i, k, 6), 0.8f + 0.4f * Hash(i, k, 7));
            } else if (kind < 0.86f) {
                Rock(scene, parent, at, 0.6f + 1.2f * Hash(i, k, 6), Hash(i, k, 7));
            } else if (kind < 0.91f) {
                FenceRun(scene, parent, at, 360.0f * Hash(i, k, 8));
            }
        }
    }
}

// The woods over [x0, x1) x [z0, z1), in patches of at most `kPatch` a side, each a group the
// renderer skips whole when it is out of view: most of the woods are, most of the time.
void Forest(Scene& scene, GameObject* root, float x0, float x1, float z0, float z1, float tallest) {
    const auto pieces = [](float from, float to) {
        return std::max(1, static_cast<int>(std::ceil((to - from) / kPatch)));
    };
    const int columns = pieces(x0, x1), rows = pieces(z0, z1);
    const float width = (x1 - x0) / static_cast<float>(columns), depth = (z1 - z0) / static_cast<float>(rows);
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const float px = x0 + width * static_cast<float>(column), pz = z0 + depth * static_cast<float>(row);
            GameObject* patch = Shapes::Empty(scene, "Woods", root);
            const glm::vec3 centre{px + width * 0.5f, tallest * 0.5f, pz + depth * 0.5f};
            // Trees near a patch's edge reach over it by up to half a crown.
            patch->AddComponent<RenderBounds>(centre,
                                              glm::length(glm::vec3(width + 3.0f, tallest, depth + 3.0f)) * 0.5f);
            Woods(scene, patch, px, px + width, pz, pz + depth, tallest);
        }
    }
}

}  // namespace

GameObject* SceneryPrefab::Build(Scene& scene, const MapData& map) {
    GameObject* root = Shapes::Empty(scene, "Scenery", nullptr);
    const MapData::Bounds& bounds = map.bounds;
    const float back = map.worlds.front().base.z - bounds.back;
    const float front = map.worlds.back().base.z + bounds.fence;
    const float inner = bounds.halfWidth + kWallGap;
    const float outer = inner + kBandWidth;

    // Just under the worlds' floors, so it shows only where they end.
    const float meadowWidth = 2.0f * (outer + kMeadowMargin);
    Shapes::Solid(scene, "Meadow", root, PrimitiveType::Box, {0.0f, -0.2f, (back + front) * 0.5f},
                  {meadowWidth, 0.2f, front - back + 2.0f * kMeadowMargin}, kMeadow);
    for (size_t w = 0; w < map.worlds.size(); ++w) {
        const float z0 = w == 0 ? back : map.worlds[w - 1].base.z + bounds.fence;
        const float z1 = map.worlds[w].base.z + bounds.fence;
        Forest(scene, root, -outer, -inner, z0, z1, kTallest);
        Forest(scene, root, inner, outer, z0, z1, kTallest);
    }
    // Behind the first world's back wall, below the camera when the hero stands at it: low there,
    // so nothing stands between the camera and the hero.
    const float z0 = back - kBandWidth, z1 = back - kWallGap;
    Forest(scene, root, -outer, outer, z0, z1, kTallest * 0.5f);
    return root;
}
