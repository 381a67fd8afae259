#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/physics/GridCell.h"

/// Boxes that stay put, sorted once into a coarse grid over them: which boxes meet a query box
/// is read from the few cells it covers instead of a walk down a tree. Built again only when the
/// boxes change, in O(boxes + cells they cover); a query costs O(cells covered + boxes listed
/// there).
class BoxGrid {
public:
    struct Box {
        glm::vec2 low{0.0f};
        glm::vec2 high{0.0f};
    };

    /// Sorts `boxes` into cells about `cellSize` across (wider if the boxes spread farther than
    /// the grid's cap of cells allows), and marks the cells within `reach` of one. Box i keeps
    /// the number i.
    void Build(const std::vector<Box>& boxes, float cellSize, float reach);
    /// Two boxes meet, touching counted.
    static bool Meet(const Box& a, glm::vec2 low, glm::vec2 high) {
        return a.low.x <= high.x && a.low.y <= high.y && low.x <= a.high.x && low.y <= a.high.y;
    }
    /// The numbers of the boxes that meet `low`..`high`, touching counted as meeting, each once
    /// and in increasing order; `found` is cleared first.
    void Meeting(glm::vec2 low, glm::vec2 high, std::vector<uint32_t>& found) const {
        found.clear();
        // Most look-ups are nowhere near a box, and end here: beyond every box, or reaching
        // less far from their middle than the marks do, with their middle in an unmarked cell.
        if (!Meet(Box{corner_, far_}, low, high)) return;
        const glm::vec2 half = 0.5f * (high - low);
        const glm::vec2 middle = 0.5f * (low + high);
        const float marked = kMarkedShare * reach_;
        if (half.x <= marked && half.y <= marked &&
            !nearBox_[static_cast<size_t>(Row(middle.y)) * columns_ + Column(middle.x)]) {
            return;
        }
        Collect(low, high, found);
    }

private:
    // A little short of the marks' reach, for the rounding of a look-up's middle and size.
    static constexpr float kMarkedShare = 0.99f;

    void Collect(glm::vec2 low, glm::vec2 high, std::vector<uint32_t>& found) const;
    uint32_t Column(float x) const { return GridCell((x - corner_.x) * perCell_, columns_); }
    uint32_t Row(float y) const { return GridCell((y - corner_.y) * perCell_, rows_); }

    std::vector<Box> boxes_;
    std::vector<uint32_t> firstCell_;  // each box's lowest cell, row by row
    glm::vec2 corner_{0.0f};
    // The far corner of all the boxes; with none, before the near one, so that nothing meets them.
    glm::vec2 far_{-1.0f};
    float perCell_ = 1.0f;  // cells per unit
    uint32_t columns_ = 1;
    uint32_t rows_ = 1;
    std::vector<uint32_t> cellStart_ = std::vector<uint32_t>(2, 0);  // cell k's boxes: listed_[cellStart_[k]..k + 1]
    std::vector<uint32_t> listed_;
    float reach_ = 0.0f;
    std::vector<uint8_t> nearBox_ = std::vector<uint8_t>(1, 0);  // a box lies within reach_ of the cell
};
