#include "content/SceneryPrefab.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "content/Colours.h"
#include "content/LatticeHash.h"
#include "content/Shapes.h"
#include "content/WorldLook.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderBounds.h"

namespace {

constexpr float kWallGap = 1.6f;     // clear ground between a side wall and the first trees
constexpr float kBandWidth = 18.0f;  // how far out the woods reach; the meadow goes on beyond
constexpr float kMeadowMargin = 80.0f;
constexpr float kSpacing = 2.8f;  // of the grid the trees are strewn from
constexpr float kTallest = 5.4f;
constexpr float kPatch = 9.0f;  // the side of a patch of woods skipped whole out of view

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
void Pine(Scene& scene, GameObject* parent, glm::vec3 at, float height, float tint, const WorldLook& look) {
    const float width = height * 0.45f;
    const float trunk = height * 0.22f;
    const glm::vec3 crownScale{width, height * 0.55f, width};
    GameObject* crown =
        Shapes::Solid(scene, "Pine", parent, PrimitiveType::Cone,
                      at + glm::vec3(0.0f, trunk + crownScale.y * 0.5f, 0.0f), crownScale, Shade(look.crown, tint));
    Shapes::Solid(scene, "Top", crown, PrimitiveType::Cone, {0.0f, 0.55f, 0.0f}, {0.7f, 0.8f, 0.7f},
                  Shade(look.accent, tint));
    Shapes::Solid(scene, "Trunk", crown, PrimitiveType::Box, {0.0f, -0.5f - trunk * 0.5f / crownScale.y, 0.0f},
                  {0.16f, trunk / crownScale.y, 0.16f}, look.trunk);
    SunShadow(crown, height, width, crownScale);
}

// A broad-leaved tree: a round crown of two lumps on a trunk.
void Leafy(Scene& scene, GameObject* parent, glm::vec3 at, float height, float tint, const WorldLook& look) {
    const float trunk = height * 0.4f;
    const float width = height * 0.6f;
    Shapes::Solid(scene, "Trunk", parent, PrimitiveType::Box, at + glm::vec3(0.0f, trunk * 0.5f, 0.0f),
                  {0.22f, trunk, 0.22f}, look.trunk);
    const glm::vec3 crownScale{width, height * 0.55f, width};
    GameObject* crown =
        Shapes::Solid(scene, "Crown", parent, PrimitiveType::Rock,
                      at + glm::vec3(0.0f, trunk + crownScale.y * 0.4f, 0.0f), crownScale, Shade(look.crown, tint));
    Shapes::Solid(scene, "Top", crown, PrimitiveType::Rock, {0.2f, 0.35f, -0.1f}, {0.6f, 0.6f, 0.6f},
                  Shade(look.accent, tint));
    SunShadow(crown, height, width, crownScale);
}

// A cactus: a column with an arm raised on each side.
void Cactus(Scene& scene, GameObject* parent, glm::vec3 at, float height, float tint, const WorldLook& look) {
    const glm::vec4 green = Shade(look.crown, tint);
    GameObject* column = Shapes::Solid(scene, "Cactus", parent, PrimitiveType::Capsule,
                                       at + glm::vec3(0.0f, height * 0.5f, 0.0f), {0.4f, height, 0.4f}, green);
    for (float side : {-1.0f, 1.0f}) {
        const float up = side < 0.0f ? 0.05f : 0.2f;
        Shapes::Solid(scene, "Arm", column, PrimitiveType::Box, {side * 0.7f, up - 0.1f, 0.0f}, {1.0f, 0.08f, 0.6f},
                      Shade(look.accent, tint));
        Shapes::Solid(scene, "Tip", column, PrimitiveType::Capsule, {side * 1.1f, up + 0.05f, 0.0f}, {0.7f, 0.3f, 0.7f},
                      Shade(look.accent, tint));
    }
    SunShadow(column, height, 0.8f, {0.4f, height, 0.4f});
}

// A bare tree: a leaning trunk with two broken branches.
void DeadTree(Scene& scene, GameObject* parent, glm::vec3 at, float height, float turn, const WorldLook& look) {
    GameObject* trunk = Shapes::Solid(scene, "DeadTree", parent, PrimitiveType::Cylinder,
                                      at + glm::vec3(0.0f, height * 0.5f, 0.0f), {0.28f, height, 0.28f}, look.trunk);
    trunk->SetLocalEulerAngles({4.0f, turn * 360.0f, 6.0f});
    for (float side : {-1.0f, 1.0f}) {
        GameObject* branch = Shapes::Solid(scene, "Branch", trunk, PrimitiveType::Box,
                                           {side * 1.2f, 0.15f + side * 0.1f, 0.0f}, {3.0f, 0.03f, 0.35f}, look.trunk);
        branch->SetLocalEulerAngles({0.0f, 0.0f, side * 35.0f});
    }
    SunShadow(trunk, height, 0.6f, {0.28f, height, 0.28f});
}

// A small house of the outskirts: walls and a darker flat roof with a chimney.
void House(Scene& scene, GameObject* parent, glm::vec3 at, float height, float turn, const WorldLook& look) {
    const glm::vec3 size{2.6f, height * 0.6f, 2.2f};
    GameObject* walls =
        Shapes::Solid(scene, "House", parent, PrimitiveType::Box, at + glm::vec3(0.0f, size.y * 0.5f, 0.0f), size,
                      Shade(look.crown, 0.8f + 0.4f * turn));
    walls->SetLocalEulerAngles({0.0f, 90.0f * static_cast<float>(static_cast<int>(turn * 4.0f)), 0.0f});
    Shapes::Solid(scene, "Roof", walls, PrimitiveType::Box, {0.0f, 0.56f, 0.0f}, {1.1f, 0.12f, 1.1f}, look.accent);
    Shapes::Solid(scene, "Chimney", walls, PrimitiveType::Box, {0.3f, 0.7f, 0.2f}, {0.12f, 0.3f, 0.12f}, look.rock);
    Shapes::Solid(scene, "Window", walls, PrimitiveType::Box, {0.0f, 0.1f, -0.5f}, {0.3f, 0.25f, 0.02f},
                  Colours::kMetal);
    SunShadow(walls, size.y, size.x, size);
}

// The world's tree (or house) at `at`, `height` tall.
void Standing(Scene& scene, GameObject* parent, glm::vec3 at, float height, float tint, const WorldLook& look) {
    switch (look.scenery) {
        case WorldLook::Scenery::Pines:
            return Pine(scene, parent, at, height, tint, look);
        case WorldLook::Scenery::Leafy:
            return Leafy(scene, parent, at, height, tint, look);
        case WorldLook::Scenery::Cacti:
            return Cactus(scene, parent, at, height * 0.5f, tint, look);
        case WorldLook::Scenery::DeadTrees:
            return DeadTree(scene, parent, at, height * 0.8f, tint - 0.8f, look);
        case WorldLook::Scenery::Houses:
            return House(scene, parent, at, height, tint - 0.8f, look);
    }
}

void Bush(Scene& scene, GameObject* parent, glm::vec3 at, float size, float tint, const WorldLook& look) {
    const glm::vec3 scale{size, size * 0.75f, size};
    GameObject* bush = Shapes::Solid(scene, "Bush", parent, PrimitiveType::Rock,
                                     at + glm::vec3(0.0f, size * 0.3f, 0.0f), scale, Shade(look.accent, tint));
    SunShadow(bush, size * 0.75f, size, scale);
}

void Rock(Scene& scene, GameObject* parent, glm::vec3 at, float size, float turn, const WorldLook& look) {
    GameObject* rock =
        Shapes::Solid(scene, "Rock", parent, PrimitiveType::Rock, at + glm::vec3(0.0f, size * 0.2f, 0.0f),
                      {size, size * 0.6f, size * 0.8f}, Shade(look.rock, 0.9f + 0.3f * turn));
    rock->SetLocalEulerAngles({0.0f, turn * 360.0f, 0.0f});
    SunShadow(rock, 0.0f, size * 0.8f, {size, size * 0.6f, size * 0.8f});
}

// A short run of old fence: posts and two rails, along x.
void FenceRun(Scene& scene, GameObject* parent, glm::vec3 at, float turn, const WorldLook& look) {
    GameObject* run = Shapes::Empty(scene, "OldFence", parent, at);
    run->SetLocalEulerAngles({0.0f, turn, 0.0f});
    for (int post = 0; post < 4; ++post) {
        Shapes::Solid(scene, "Post", run, PrimitiveType::Box, {static_cast<float>(post) * 1.3f - 1.95f, 0.55f, 0.0f},
                      {0.16f, 1.1f, 0.16f}, Colours::kWood);
    }
    for (float y : {0.45f, 0.85f}) {
        Shapes::Solid(scene, "Rail", run, PrimitiveType::Box, {0.0f, y, 0.0f}, {4.2f, 0.1f, 0.06f}, look.fence);
    }
}

// Strews the woods over the rect [x0, x1) x [z0, z1) of the map, pines up to `tallest` high.
void Woods(Scene& scene, GameObject* parent, float x0, float x1, float z0, float z1, float tallest,
           const WorldLook& look) {
    const int i0 = static_cast<int>(std::floor(x0 / kSpacing)), i1 = static_cast<int>(std::floor(x1 / kSpacing));
    const int k0 = static_cast<int>(std::floor(z0 / kSpacing)), k1 = static_cast<int>(std::floor(z1 / kSpacing));
    for (int i = i0; i <= i1; ++i) {
        for (int k = k0; k <= k1; ++k) {
            const glm::vec3 at{(static_cast<float>(i) + LatticeHash(i, k, 1)) * kSpacing, 0.0f,
                               (static_cast<float>(k) + LatticeHash(i, k, 2)) * kSpacing};
            if (at.x < x0 || at.x >= x1 || at.z < z0 || at.z >= z1) continue;
            const float kind = LatticeHash(i, k, 3);
            if (kind < 0.55f) {
                Standing(scene, parent, at, tallest * (0.5f + 0.5f * LatticeHash(i, k, 4)),
                         0.8f + 0.4f * LatticeHash(i, k, 5), look);
            } else if (kind < 0.72f) {
                Bush(scene, parent, at, 0.7f + 0.8f * LatticeHash(i, k, 6), 0.8f + 0.4f * LatticeHash(i, k, 7), look);
            } else if (kind < 0.86f) {
                Rock(scene, parent, at, 0.6f + 1.2f * LatticeHash(i, k, 6), LatticeHash(i, k, 7), look);
            } else if (kind < 0.91f) {
                FenceRun(scene, parent, at, 360.0f * LatticeHash(i, k, 8), look);
            }
        }
    }
}

// The woods over [x0, x1) x [z0, z1), in patches of at most `kPatch` a side, each a group the
// renderer skips whole when it is out of view: most of the woods are, most of the time.
void Forest(Scene& scene, GameObject* root, float x0, float x1, float z0, float z1, float tallest,
            const WorldLook& look) {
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
            Woods(scene, patch, px, px + width, pz, pz + depth, tallest, look);
        }
    }
}

}  // namespace

GameObject* SceneryPrefab::Build(Scene& scene, const MapData& map) {
    GameObject* root = Shapes::Empty(scene, "Scenery", nullptr);
    const MapData::Bounds& bounds = map.bounds;
    const float back = map.worlds.front().base.z - bounds.back;
    const float inner = bounds.halfWidth + kWallGap;
    const float outer = inner + kBandWidth;

    // Just under the worlds' floors, so it shows only where they end: each world's stretch of land
    // in its own colour, the first reaching back and the last forward out of any view.
    const float landWidth = 2.0f * (outer + kMeadowMargin);
    for (size_t w = 0; w < map.worlds.size(); ++w) {
        const WorldLook& look = WorldLook::Of(w);
        const bool first = w == 0, last = w + 1 == map.worlds.size();
        const float z0 = first ? back : map.worlds[w - 1].base.z + bounds.fence;
        const float z1 = map.worlds[w].base.z + bounds.fence;
        const float from = first ? z0 - kMeadowMargin : z0, to = last ? z1 + kMeadowMargin : z1;
        GameObject* land = Shapes::Solid(scene, "Land", root, PrimitiveType::Box, {0.0f, -0.2f, (from + to) * 0.5f},
                                         {landWidth, 0.2f, to - from}, look.land);
        land->GetComponent<MeshRenderer>()->material().mainTexture = look.groundTexture();
        Forest(scene, root, -outer, -inner, z0, z1, kTallest, look);
        Forest(scene, root, inner, outer, z0, z1, kTallest, look);
    }
    // Behind the first world's back wall, below the camera when the hero stands at it: low there,
    // so nothing stands between the camera and the hero.
    const float z0 = back - kBandWidth, z1 = back - kWallGap;
    Forest(scene, root, -outer, outer, z0, z1, kTallest * 0.5f, WorldLook::Of(0));
    return root;
}
