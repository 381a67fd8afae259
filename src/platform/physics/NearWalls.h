#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/physics/GridCell.h"

/// Where in a field a point may lie within `reach` of a wall: a coarse grid over the field whose
/// cells are marked by the walls' boxes grown by `reach`. Never says no for a point that near a
/// marked box; may say yes for one farther away. One step costs O(cells + cells the walls cover),
/// so a crowd asks the exact question of the few members it is true for.
class NearWalls {
public:
    /// Clears the marks over the box `low`..`high` that every point asked about lies in.
    void Reset(glm::vec2 low, glm::vec2 high, float reach);
    /// A wall's bounding box.
    void Mark(glm::vec2 low, glm::vec2 high);
    /// A point of the field may be within `reach` of a marked box.
    bool Near(glm::vec2 point) const { return marked_[CellOf(point)] != 0; }

private:
    // Clamped to the grid: a box beyond the field marks the edge cells nearest it, which is more
    // than needed and never less.
    uint32_t Column(float x) const { return GridCell((x - corner_.x) / cellSize_, columns_); }
    uint32_t Row(float y) const { return GridCell((y - corner_.y) / cellSize_, rows_); }
    size_t CellOf(glm::vec2 point) const { return static_cast<size_t>(Row(point.y)) * columns_ + Column(point.x); }

    glm::vec2 corner_{0.0f};
    float cellSize_ = 1.0f;
    float reach_ = 0.0f;
    uint32_t columns_ = 1;
    uint32_t rows_ = 1;
    std::vector<uint8_t> marked_ = std::vector<uint8_t>(1, 0);
};
