/*
 * Builds a flat arrow from two boxes under a tilted frame and returns both objects, leaving the
 * model hidden.
 */
#include "content/ArrowPrefab.h"

#include "content/Shapes.h"
#include "platform/core/Scene.h"

ArrowPrefab::Parts ArrowPrefab::Build(Scene& scene, std::string name, glm::vec4 colour) {
    Parts parts;
    parts.frame = Shapes::Empty(scene, std::move(name), nullptr);
    parts.frame->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    parts.model = Shapes::Empty(scene, "Model", parts.frame);
    Shapes::Solid(scene, "Shaft", parts.model, PrimitiveType::Box, {0.0f, 0.0f, 0.0f}, {0.3f, 1.1f, 0.12f}, colour);
    // The tip spans y 0.5 to 0.9 and the shaft ends at 0.55, so they overlap and show no gap.
    Shapes::Solid(scene, "Tip", parts.model, PrimitiveType::Box, {0.0f, 0.7f, 0.0f}, {0.65f, 0.4f, 0.12f}, colour);
    parts.model->SetActive(false);
    return parts;
}
