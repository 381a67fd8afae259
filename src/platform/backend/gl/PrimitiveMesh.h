#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/PrimitiveType.h"

/// The triangles of a built-in shape, made in code: position and normal per vertex (six floats).
/// Each triangle's edge cross product (a, b, c: (b - a) x (c - a)) points out of the shape; in the
/// game's left-handed axes that makes outside faces clockwise on screen, and the renderer culls
/// accordingly. Sizes: a box, a sphere and a plane (facing +y) one unit across; a capsule and a
/// cylinder one unit across and two tall, as the content's characters are built.
struct PrimitiveMesh {
    std::vector<float> vertices;
    std::vector<uint16_t> indices;

    static constexpr int kFloatsPerVertex = 6;

    /// How finely the round shapes (sphere, capsule, cylinder) are cut; the others have one form.
    /// The coarser cuts are for shapes small on screen, where they look the same for a half or a
    /// third of the triangles; Tiny, four segments round, is for the few pixels of a far crowd.
    enum class Detail { Fine, Medium, Coarse, Tiny };
    static constexpr int kDetailCount = 4;

    /// Builds `shape`. Costs a few hundred vertices at most; the renderer builds each once.
    static PrimitiveMesh Build(PrimitiveType shape, Detail detail = Detail::Fine);
    /// The coarsest cut whose outline strays less than a pixel from the true round one, for a
    /// round shape `radiusPixels` in radius on screen; Fine beyond what that allows, and for the
    /// shapes that have one form, so that each of those is drawn in one go.
    static Detail DetailFor(PrimitiveType shape, float radiusPixels);
    /// Half the extent of the shape's bounding box along its widest axis pair: the radius of a
    /// sphere round the unit shape (before scaling).
    static float BoundingRadius(PrimitiveType shape);

    int vertexCount() const { return static_cast<int>(vertices.size()) / kFloatsPerVertex; }
};
