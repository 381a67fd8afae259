/*
 * Makes scene objects in layers: Solid takes the bare object from Empty and adds a scale and a
 * coloured mesh, and SolidOn converts its measures before handing over to Solid.
 */
#include "content/Shapes.h"

#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

Material Shapes::Colour(std::string name, glm::vec4 colour) {
    Material material(std::move(name));
    material.SetColor(Material::kBaseColor, colour);
    return material;
}

GameObject* Shapes::Empty(Scene& scene, std::string name, GameObject* parent, glm::vec3 localPosition) {
    GameObject* object = scene.CreateObject(std::move(name), parent);
    object->SetLocalPosition(localPosition);
    return object;
}

GameObject* Shapes::Solid(Scene& scene, std::string name, GameObject* parent, PrimitiveType shape,
                          glm::vec3 localPosition, glm::vec3 scale, glm::vec4 colour) {
    // The name is copied here because it is moved into the material below.
    GameObject* object = Empty(scene, name, parent, localPosition);
    object->SetLocalScale(scale);
    object->AddComponent<MeshRenderer>(shape, Colour(std::move(name), colour));
    return object;
}

GameObject* Shapes::SolidOn(Scene& scene, std::string name, GameObject* piece, PrimitiveType shape, glm::vec3 offset,
                            glm::vec3 size, glm::vec4 colour) {
    // A child inherits the piece's scale, so dividing cancels it: a 0.52 wide brim on a 0.36 wide
    // dome gets a local 1.44. No component of that scale may be zero.
    const glm::vec3 pieceScale = piece->localScale();
    return Solid(scene, std::move(name), piece, shape, offset / pieceScale, size / pieceScale, colour);
}
