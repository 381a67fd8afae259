#pragma once

/// The built-in shapes a `MeshRenderer` can draw, each centred on its object and one unit across.
enum class PrimitiveType { Box, Capsule, Cylinder, Sphere, Plane };
