#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/render/Material.h"
#include "platform/render/PrimitiveType.h"

class GameObject;
class Scene;

/// Small helpers for building scene objects out of the built-in shapes.
class Shapes {
public:
    /// A material whose "_BaseColor" is `colour`.
    static Material Colour(std::string name, glm::vec4 colour);
    /// An empty object under `parent` (a root when null) at a local position.
    static GameObject* Empty(Scene& scene, std::string name, GameObject* parent, glm::vec3 localPosition = {});
    /// An object drawing `shape` at a local position and scale, coloured `colour`.
    static GameObject* Solid(Scene& scene, std::string name, GameObject* parent, PrimitiveType shape,
                             glm::vec3 localPosition, glm::vec3 scale, glm::vec4 colour);
    /// A solid fixed to `piece`, a scaled solid, that shows and hides with it: `offset` and `size`
    /// are measured as for `piece` itself (in its parent's units, from its centre), not in its scale.
    static GameObject* SolidOn(Scene& scene, std::string name, GameObject* piece, PrimitiveType shape, glm::vec3 offset,
                               glm::vec3 size, glm::vec4 colour);
};
