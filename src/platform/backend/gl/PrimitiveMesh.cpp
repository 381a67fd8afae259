/*
 * Builds the vertex and index lists of simple shapes and picks how coarsely a round one may be cut
 * for its size on screen. Build starts with an empty mesh, wraps it in a MeshBuilder and hands
 * that to the Add function for the shape. Those functions push vertices first, then name them by
 * index in triangles, along with a rough outward direction from which Triangle settles the
 * winding. Smooth surfaces share vertices between triangles, while hard edges repeat a position
 * with another normal. Build and DetailFor both read kCuts, so its rows set the geometry and the
 * pixel limits alike.
 */
#include "platform/backend/gl/PrimitiveMesh.h"

#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <numbers>

namespace {

// How finely the round shapes are cut, by `PrimitiveMesh::Detail`: segments round them and, for a
// sphere, rings from pole to pole (even, so a capsule's halves part at a ring).
struct Cut {
    int segments;
    // A count of 6 gives five circles of vertices between the poles, so a Fine sphere has 2 + 5 *
    // 12 = 62 vertices. It must be at least 2, or AddRoundShape has no circle to close the bottom
    // fan with.
    int rings;
};
// The rows follow the order of Detail, finest first: Build indexes them by the enum's value, and
// DetailFor searches from the last row back.
constexpr Cut kCuts[PrimitiveMesh::kDetailCount] = {{12, 6}, {8, 4}, {6, 4}, {4, 2}};

// A circle cut into n segments strays from the true one by r (1 - cos(pi / n)).
float Stray(int segments) { return 1.0f - std::cos(std::numbers::pi_v<float> / static_cast<float>(segments)); }

// Appends to a mesh it only refers to, so the mesh must outlive the builder.
class MeshBuilder {
public:
    explicit MeshBuilder(PrimitiveMesh& mesh) : mesh_(mesh) {}

    uint16_t Vertex(glm::vec3 position, glm::vec3 normal) {
        for (float value : {position.x, position.y, position.z, normal.x, normal.y, normal.z}) {
            mesh_.vertices.push_back(value);
        }
        // The index fits 16 bits only while a mesh stays within 65,536 vertices; the largest here,
        // the Fine capsule, has 74.
        return static_cast<uint16_t>(mesh_.vertexCount() - 1);
    }

    // Keeps the outward winding whatever order the caller found the corners in.
    void Triangle(uint16_t a, uint16_t b, uint16_t c, glm::vec3 outward) {
        const glm::vec3 pa = At(a), pb = At(b), pc = At(c);
        // A negative dot product means the corners turn the wrong way, and swapping two of them
        // reverses that. `outward` needs no exact direction or length, it only has to lie on the
        // outer side of the face.
        if (glm::dot(glm::cross(pb - pa, pc - pa), outward) < 0.0f) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    // The corners must follow one another round the edge, because the split runs along the
    // diagonal from a to c. Each half is wound on its own.
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d, glm::vec3 outward) {
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }

    glm::vec3 At(uint16_t index) const {
        const float* v = &mesh_.vertices[static_cast<size_t>(index) * PrimitiveMesh::kFloatsPerVertex];
        return {v[0], v[1], v[2]};
    }

    glm::vec3 NormalAt(uint16_t index) const {
        // The normal sits after the three floats of the position.
        const float* v = &mesh_.vertices[static_cast<size_t>(index) * PrimitiveMesh::kFloatsPerVertex + 3];
        return {v[0], v[1], v[2]};
    }

private:
    PrimitiveMesh& mesh_;
};

// Each face gets four vertices of its own, 24 in all, because a corner shared by three faces could
// hold only one normal.
void AddBox(MeshBuilder& builder) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = side;
            // The two axes that lie in the face: for axis 1 (y) they are 2 (z) and 0 (x), so the
            // first corner of the top face is (-0.5, 0.5, -0.5).
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            uint16_t corner[4];
            const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int i = 0; i < 4; ++i) {
                glm::vec3 position = normal * 0.5f;
                position[u] = signs[i][0] * 0.5f;
                position[v] = signs[i][1] * 0.5f;
                corner[i] = builder.Vertex(position, normal);
            }
            builder.Quad(corner[0], corner[1], corner[2], corner[3], normal);
        }
    }
}

void AddPlane(MeshBuilder& builder) {
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const uint16_t a = builder.Vertex({-0.5f, 0.0f, -0.5f}, up), b = builder.Vertex({0.5f, 0.0f, -0.5f}, up),
                   c = builder.Vertex({0.5f, 0.0f, 0.5f}, up), d = builder.Vertex({-0.5f, 0.0f, 0.5f}, up);
    // In this order both halves have a cross product along -y, so Triangle swaps two corners in
    // each to make the plane face up.
    builder.Quad(a, b, c, d, up);
}

// Segment 0 lies on +x and the count turns towards +z.
glm::vec3 Around(int segment, int segments, float radius, float y) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / static_cast<float>(segments);
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// A sphere of radius 0.5 cut at the equator, its halves `stretch` apart along y (0: a sphere;
// 0.5: the capsule's two caps one unit apart with the side in between). Each pole is one vertex
// with a fan of triangles round it.
void AddRoundShape(MeshBuilder& builder, float stretch, Cut cut) {
    const uint16_t top = builder.Vertex({0.0f, 0.5f + stretch, 0.0f}, {0.0f, 1.0f, 0.0f});
    const uint16_t bottom = builder.Vertex({0.0f, -0.5f - stretch, 0.0f}, {0.0f, -1.0f, 0.0f});
    std::vector<uint16_t> previous;
    for (int ring = 1; ring < cut.rings; ++ring) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(cut.rings);
        const float y = 0.5f * std::cos(polar), radius = 0.5f * std::sin(polar);
        // The ring at the equator is made twice, once for each half, so the side joins them.
        const int copies = (stretch > 0.0f && 2 * ring == cut.rings) ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            // The upper half moves up and the lower half down. In a Fine capsule ring 3 is the
            // equator: copy 0 lands at y = 0.5 and copy 1 at y = -0.5, and the quads between them
            // form the straight side.
            const float shift = (2 * ring < cut.rings || (2 * ring == cut.rings && copy == 0)) ? stretch : -stretch;
            std::vector<uint16_t> current;
            for (int s = 0; s < cut.segments; ++s) {
                const glm::vec3 onSphere = Around(s, cut.segments, radius, y);
                // The normal is taken before the shift, so a capsule's caps shade as halves of a
                // sphere and its side gets level normals.
                current.push_back(builder.Vertex(onSphere + glm::vec3(0.0f, shift, 0.0f), glm::normalize(onSphere)));
            }
            for (int s = 0; s < cut.segments; ++s) {
                const int n = (s + 1) % cut.segments;
                // Only the first circle has none above it, so it closes onto the top pole instead.
                if (previous.empty()) {
                    builder.Triangle(top, current[s], current[n], builder.NormalAt(current[s]) + builder.NormalAt(top));
                } else {
                    // Normals of two opposite corners add up to a direction through the middle of
                    // the quad, close enough to settle its winding.
                    const glm::vec3 outward = builder.NormalAt(previous[s]) + builder.NormalAt(current[n]);
                    builder.Quad(previous[s], previous[n], current[n], current[s], outward);
                }
            }
            previous = std::move(current);
        }
    }
    // `previous` now holds the lowest circle, which closes onto the bottom pole.
    for (int s = 0; s < cut.segments; ++s) {
        const int n = (s + 1) % cut.segments;
        builder.Triangle(bottom, previous[s], previous[n], builder.NormalAt(previous[s]) + builder.NormalAt(bottom));
    }
}

// Caps and side keep separate vertices at the same rim positions: cap normals run along y and side
// normals away from the axis, so the rim stays sharp while the side shades smoothly. With 12
// segments that makes 2 * 13 + 24 = 50 vertices.
void AddCylinder(MeshBuilder& builder, Cut cut) {
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 normal(0.0f, side, 0.0f);
        const uint16_t centre = builder.Vertex({0.0f, side, 0.0f}, normal);
        std::vector<uint16_t> rim;
        for (int s = 0; s < cut.segments; ++s)
            rim.push_back(builder.Vertex(Around(s, cut.segments, 0.5f, side), normal));
        for (int s = 0; s < cut.segments; ++s) builder.Triangle(centre, rim[s], rim[(s + 1) % cut.segments], normal);
    }
    std::vector<uint16_t> bottom, top;
    for (int s = 0; s < cut.segments; ++s) {
        const glm::vec3 normal = glm::normalize(Around(s, cut.segments, 1.0f, 0.0f));
        bottom.push_back(builder.Vertex(Around(s, cut.segments, 0.5f, -1.0f), normal));
        top.push_back(builder.Vertex(Around(s, cut.segments, 0.5f, 1.0f), normal));
    }
    for (int s = 0; s < cut.segments; ++s) {
        const int n = (s + 1) % cut.segments;
        builder.Quad(bottom[s], bottom[n], top[n], top[s], builder.NormalAt(bottom[s]) + builder.NormalAt(bottom[n]));
    }
}

// One flat-shaded triangle: its own three corners, all with the face's normal.
void AddFacet(MeshBuilder& builder, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
    // The corners may come in either order, so the normal is flipped when it points against
    // `outward`.
    const glm::vec3 normal =
        glm::normalize(glm::cross(b - a, c - a)) * (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f ? -1.0f : 1.0f);
    // C++ leaves open which of the three vertices is added first; the winding comes out right in
    // any case, since Triangle checks it by position.
    builder.Triangle(builder.Vertex(a, normal), builder.Vertex(b, normal), builder.Vertex(c, normal), outward);
}

constexpr int kConeSides = 8;  // few, so the facets show

void AddCone(MeshBuilder& builder) {
    const glm::vec3 apex(0.0f, 0.5f, 0.0f), bottom(0.0f, -0.5f, 0.0f);
    for (int s = 0; s < kConeSides; ++s) {
        const auto rim = [](int i) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kConeSides;
            return glm::vec3(0.5f * std::cos(angle), -0.5f, 0.5f * std::sin(angle));
        };
        // For the last side rim(8) comes back to rim(0), give or take rounding. No index has to
        // wrap, as facets share no vertices.
        const glm::vec3 a = rim(s), b = rim(s + 1);
        // Adding 0.5 to y cancels the rim's -0.5, which leaves a level direction away from the
        // axis.
        AddFacet(builder, a, b, apex, (a + b) * 0.5f + glm::vec3(0.0f, 0.5f, 0.0f));
        AddFacet(builder, a, b, bottom, glm::vec3(0.0f, -1.0f, 0.0f));
    }
}

// An icosahedron with its corners pushed in and out by fixed amounts, then fitted to the unit box.
void AddRock(MeshBuilder& builder) {
    constexpr float t = std::numbers::phi_v<float>;
    glm::vec3 corners[12] = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                             {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    constexpr float kBumps[12] = {1.0f, 0.82f, 0.9f, 1.0f, 0.78f, 1.0f, 0.95f, 0.85f, 1.0f, 0.88f, 0.8f, 1.0f};
    glm::vec3 low(1e9f), high(-1e9f);
    for (int i = 0; i < 12; ++i) {
        corners[i] = glm::normalize(corners[i]) * kBumps[i];
        low = glm::min(low, corners[i]);
        high = glm::max(high, corners[i]);
    }
    // Each axis is divided by its own extent, so the rock reaches from -0.5 to 0.5 on all three.
    // This needs the final low and high, hence a second loop.
    for (glm::vec3& corner : corners) corner = (corner - (low + high) * 0.5f) / (high - low);
    constexpr int kFaces[20][3] = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                                   {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                                   {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (const auto& face : kFaces) {
        const glm::vec3 a = corners[face[0]], b = corners[face[1]], c = corners[face[2]];
        // The rock is centred on the origin, so the sum of a face's corners points out through
        // that face.
        AddFacet(builder, a, b, c, a + b + c);
    }
}

}  // namespace

// `detail` matters only to the sphere, capsule and cylinder. A `shape` outside the cases gives an
// empty mesh.
PrimitiveMesh PrimitiveMesh::Build(PrimitiveType shape, Detail detail) {
    const Cut cut = kCuts[static_cast<size_t>(detail)];
    PrimitiveMesh mesh;
    MeshBuilder builder(mesh);
    switch (shape) {
        case PrimitiveType::Box:
            AddBox(builder);
            break;
        case PrimitiveType::Plane:
            AddPlane(builder);
            break;
        case PrimitiveType::Sphere:
            AddRoundShape(builder, 0.0f, cut);
            break;
        case PrimitiveType::Capsule:
            AddRoundShape(builder, 0.5f, cut);
            break;
        case PrimitiveType::Cylinder:
            AddCylinder(builder, cut);
            break;
        case PrimitiveType::Cone:
            AddCone(builder);
            break;
        case PrimitiveType::Rock:
            AddRock(builder);
            break;
    }
    return mesh;
}

PrimitiveMesh::Detail PrimitiveMesh::DetailFor(PrimitiveType shape, float radiusPixels) {
    if (shape != PrimitiveType::Sphere && shape != PrimitiveType::Capsule && shape != PrimitiveType::Cylinder) {
        return Detail::Fine;
    }
    // Worked out once, on the first call that gets here: about 0.034, 0.076, 0.134 and 0.293 of
    // the radius for 12, 8, 6 and 4 segments.
    static const std::array<float, kDetailCount> kStrays = [] {
        std::array<float, kDetailCount> strays{};
        for (size_t i = 0; i < strays.size(); ++i) strays[i] = Stray(kCuts[i].segments);
        return strays;
    }();
    // Tries the coarsest first. At 5 pixels Tiny strays 5 * 0.293 = 1.46, too much, and Coarse 5 *
    // 0.134 = 0.67, so Coarse is taken. From about 13.2 pixels up none passes and Fine remains.
    for (int detail = kDetailCount - 1; detail > 0; --detail) {
        if (radiusPixels * kStrays[static_cast<size_t>(detail)] < 1.0f) return static_cast<Detail>(detail);
    }
    return Detail::Fine;
}

// The roots are rounded up, as sqrt(3) / 2 = 0.8660 to 0.867, so the sphere does not cut off a
// corner.
float PrimitiveMesh::BoundingRadius(PrimitiveType shape) {
    switch (shape) {
        case PrimitiveType::Box:
            return 0.867f;  // half the diagonal of a unit cube
        case PrimitiveType::Plane:
            return 0.708f;  // half the diagonal of a unit square
        case PrimitiveType::Sphere:
            return 0.5f;
        case PrimitiveType::Capsule:
            return 1.0f;  // its poles
        case PrimitiveType::Cylinder:
            return 1.119f;  // a rim corner: sqrt(0.5^2 + 1^2)
        case PrimitiveType::Cone:
            return 0.708f;  // a rim corner: sqrt(0.5^2 + 0.5^2)
        case PrimitiveType::Rock:
            return 0.867f;  // inside the unit cube
    }
    return 1.0f;
}
