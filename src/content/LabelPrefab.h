#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

class GameObject;
class Image;
class Scene;
class Text;

/// Labels that stand in the scene: small world-space canvases, tilted back to face the camera
/// (or lying flat on the ground), measured in hundredths of a unit.
class LabelPrefab {
public:
    enum class Facing { Camera, Ground };

    /// A world-space canvas `size` units across at a local position.
    static GameObject* Canvas(Scene& scene, std::string name, GameObject* parent, glm::vec3 localPosition,
                              glm::vec2 size, Facing facing);
    /// A canvas carrying a text label of `height` units.
    static Text* WorldText(Scene& scene, std::string name, GameObject* parent, glm::vec3 localPosition,
                           std::string text, float height, Facing facing);
    /// A canvas carrying a filled image (the progress ring of a reward pad).
    static Image* WorldFill(Scene& scene, std::string name, GameObject* parent, glm::vec3 localPosition,
                            float diameter);
    /// A canvas carrying the pictogram `icon` (a name the renderer knows, such as "coin"), `size`
    /// units across.
    static Image* WorldIcon(Scene& scene, std::string name, GameObject* parent, glm::vec3 localPosition,
                            std::string_view icon, float size, Facing facing, glm::vec4 colour);
    /// The sprite that shows the pictogram `icon`.
    static std::string IconSprite(std::string_view icon);
};
