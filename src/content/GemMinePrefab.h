#pragma once

#include <glm/glm.hpp>
#include <string>

class GameObject;
class Scene;

/// A gem mine: a rock with crystals where miners dig. Solid, so that the hero and zombies walk
/// round it (miners walk by tweens and do not meet it).
class GemMinePrefab {
public:
    static GameObject* Build(Scene& scene, GameObject* parent, std::string name, glm::vec3 localPosition);
};
