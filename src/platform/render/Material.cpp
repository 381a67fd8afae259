/*
 * Routes the base colour to its own optional and other properties to the map, a split all three
 * methods must agree on.
 */
#include "platform/render/Material.h"

void Material::SetColor(std::string_view property, glm::vec4 color) {
    if (property == kBaseColor) {
        baseColor_ = color;
    } else if (auto it = colors_.find(property); it != colors_.end()) {
        // Overwriting an existing property builds no string; only a new one needs an owned key.
        it->second = color;
    } else {
        colors_.emplace(std::string(property), color);
    }
}

glm::vec4 Material::GetColor(std::string_view property) const {
    if (property == kBaseColor) return baseColor_.value_or(glm::vec4(0.0f));
    const auto it = colors_.find(property);
    return it == colors_.end() ? glm::vec4(0.0f) : it->second;
}

bool Material::HasColor(std::string_view property) const {
    return property == kBaseColor ? baseColor_.has_value() : colors_.find(property) != colors_.end();
}
