#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

/// How a surface is drawn: named colour properties and a main texture. A plain value: every copy
/// is independent, which is what gives each renderer its own instance.
class Material {
public:
    /// The property the renderer takes the surface colour from.
    static constexpr std::string_view kBaseColor = "_BaseColor";

    Material() = default;
    explicit Material(std::string materialName) : name(std::move(materialName)) {}

    /// Adds or replaces a colour property (RGBA, 0 to 1).
    void SetColor(std::string_view property, glm::vec4 color);
    /// The colour property, or transparent black (0, 0, 0, 0) when this material has none.
    glm::vec4 GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const;

    std::string name;
    /// Name of the main texture in the resources; empty for none.
    std::string mainTexture;

private:
    // The renderer reads the base colour of every shape every frame: it is kept out of the map.
    std::optional<glm::vec4> baseColor_;
    std::map<std::string, glm::vec4, std::less<>> colors_;
};
