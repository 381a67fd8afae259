#pragma once

/// The built-in shapes a `MeshRenderer` can draw, each centred on its object and one unit across:
/// smooth ones, and two faceted ones for a low-poly look (a cone standing on its base, and a
/// rock, an irregular twenty-sided lump).
enum class PrimitiveType { Box, Capsule, Cylinder, Sphere, Plane, Cone, Rock };

/// How many `PrimitiveType`s there are.
inline constexpr int kPrimitiveTypeCount = 7;
