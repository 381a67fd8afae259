#pragma once

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

/// Lays out the active children of its object in rows from the top left: `columns` cells of
/// `cellSize` with `spacing` between them, every frame, so children added at run time find their
/// place.
class GridLayoutGroup final : public Behaviour {
public:
    int columns = 1;
    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};

protected:
    void LateUpdate() override;
};
