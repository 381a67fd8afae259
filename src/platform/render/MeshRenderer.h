#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/PrimitiveType.h"

/// Draws a shape at its object's transform with its own material. Disabled, or on an inactive
/// object, it is not drawn.
class MeshRenderer final : public Component {
public:
    /// A box with an empty material until content says otherwise.
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveType shape, Material material = {});
    explicit MeshRenderer(std::string mesh, Material material = {});

    /// This renderer's own material: changing it changes no other renderer. A copied renderer
    /// (`Instantiate`) gets its own copy.
    Material& material() { return material_; }
    const Material& material() const { return material_; }

    PrimitiveType primitive = PrimitiveType::Box;
    /// A named mesh drawn instead of `primitive` when not empty.
    std::string meshName;

private:
    Material material_;
};
