#pragma once

#include <glm/glm.hpp>
#include <string>

class GameObject;
class Scene;

/// A guiding arrow that hovers beside the hero. Its frame lies turned (-90, 0, 0), so that the
/// model's turn about its local z is a turn about the vertical, and the model points along its
/// local +y: a local rotation of (0, 0, 270 - a) points it at the ground angle a (from +x toward +z).
class ArrowPrefab {
public:
    struct Parts {
        GameObject* frame = nullptr;
        GameObject* model = nullptr;
    };

    static Parts Build(Scene& scene, std::string name, glm::vec4 colour);
};
