#pragma once

#include <array>
#include <cstddef>
#include <glm/glm.hpp>

/// What a world looks like: its name (the key of the tables), its ground and the land beyond its
/// fences, its fences, and the scenery that stands around it. Each world of the map takes the
/// look of its index (past the last look, the looks repeat).
struct WorldLook {
    /// The kind of thing strewn around the world.
    enum class Scenery { Pines, Leafy, Cacti, DeadTrees, Houses };
    /// What the ground inside and outside the fences is made of (see GroundPainter).
    enum class Surface { Meadow, Leaves, Sand, Snow, Mud, Ash, Pavement, NightGrass };
    static constexpr size_t kSurfaces = 8;
    static constexpr size_t kCount = 8;  // looks before they repeat

    const char* name;
    glm::vec4 ground;  // the floor inside the fences
    glm::vec4 land;    // the land outside them, where the scenery stands
    glm::vec4 fence;
    glm::vec4 crown;   // the scenery's main colour (a crown, a cactus, a house)
    glm::vec4 accent;  // its second colour (a crown's top, a roof)
    glm::vec4 trunk;
    glm::vec4 rock;
    Scenery scenery;
    Surface surface;

    /// The look of world `index`.
    static const WorldLook& Of(size_t index);
    /// The name of the texture `surface` is drawn with, as a material gives it ("GroundMeadow").
    static const char* TextureOf(Surface surface);
    const char* groundTexture() const { return TextureOf(surface); }
};
