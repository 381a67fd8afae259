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
};
