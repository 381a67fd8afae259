/*
 * Sorts fixed boxes into a uniform grid stored flat, so a query reads a few short runs of box
 * numbers. `Build` fits the grid to the boxes' bounds, lists each box in every cell it covers,
 * then marks the cells near a box. `Meeting` uses those bounds and marks to turn queries away
 * early, and `Collect` walks the cells for the rest. Both sides must turn coordinates into cells
 * through the same `Column` and `Row`, or a query would miss listed boxes.
 */
#include "platform/physics/BoxGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// Boxes spread wide get wider cells rather than more of them.
constexpr float kMostCells = 65536.0f;

}  // namespace

void BoxGrid::Build(const std::vector<Box>& boxes, float cellSize, float reach) {
    reach_ = reach;
    boxes_ = boxes;
    corner_ = glm::vec2(0.0f);
    far_ = glm::vec2(-1.0f);
    for (size_t i = 0; i < boxes.size(); ++i) {
        corner_ = i == 0 ? boxes[i].low : glm::min(corner_, boxes[i].low);
        far_ = i == 0 ? boxes[i].high : glm::max(far_, boxes[i].high);
    }
    // With no boxes `far_` lies before `corner_`; the clamp to 0 then leaves a single empty cell.
    const glm::vec2 extent = glm::max(far_ - corner_, glm::vec2(0.0f));
    perCell_ = 1.0f / std::fmax(std::fmax(cellSize, 1.0e-3f), std::sqrt(extent.x * extent.y / kMostCells));
    columns_ = static_cast<uint32_t>(std::fmin(extent.x * perCell_, kMostCells - 1.0f)) + 1;
    // Rows get what the columns leave of the cap: 1024 x 1024 units at `cellSize` 2 widen to cells
    // of 4, giving 257 columns and 255 rows, 65535 cells.
    rows_ = static_cast<uint32_t>(std::fmin(extent.y * perCell_, kMostCells / static_cast<float>(columns_) - 1.0f)) + 1;

    // Counted, then listed: each cell's boxes in increasing number.
    cellStart_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
    firstCell_.resize(boxes.size());
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
        for (size_t i = 0; i < boxes.size(); ++i) {
            const uint32_t firstColumn = Column(boxes[i].low.x);
            const uint32_t lastColumn = Column(boxes[i].high.x);
            const uint32_t firstRow = Row(boxes[i].low.y);
            const uint32_t lastRow = Row(boxes[i].high.y);
            firstCell_[i] = firstRow * columns_ + firstColumn;
            for (uint32_t row = firstRow; row <= lastRow; ++row) {
                for (uint32_t column = firstColumn; column <= lastColumn; ++column) {
                    const size_t cell = static_cast<size_t>(row) * columns_ + column;
                    if (pass == 0) {
                        ++cellStart_[cell + 1];
                    } else {
                        listed_[next[cell]++] = static_cast<uint32_t>(i);
                    }
                }
            }
        }
        if (pass == 0) {
            // Running sums turn counts into starts: counts 2, 0, 1 become 0, 2, 2, 3. The second
            // pass advances the copy in `next`, so these starts stay intact.
            for (size_t k = 1; k < cellStart_.size(); ++k) cellStart_[k] += cellStart_[k - 1];
            listed_.resize(cellStart_.back());
        }
    }
    nearBox_.assign(static_cast<size_t>(columns_) * rows_, 0);
    for (const Box& box : boxes) {
        const uint32_t firstColumn = Column(box.low.x - reach);
        const uint32_t lastColumn = Column(box.high.x + reach);
        const uint32_t lastRow = Row(box.high.y + reach);
        for (uint32_t row = Row(box.low.y - reach); row <= lastRow; ++row) {
            std::fill_n(nearBox_.begin() + static_cast<std::ptrdiff_t>(row * columns_ + firstColumn),
                        lastColumn - firstColumn + 1, uint8_t{1});
        }
    }
}

void BoxGrid::Collect(glm::vec2 low, glm::vec2 high, std::vector<uint32_t>& found) const {
    const uint32_t firstColumn = Column(low.x);
    const uint32_t lastColumn = Column(high.x);
    const uint32_t firstRow = Row(low.y);
    const uint32_t lastRow = Row(high.y);
    for (uint32_t row = firstRow; row <= lastRow; ++row) {
        for (uint32_t column = firstColumn; column <= lastColumn; ++column) {
            const size_t cell = static_cast<size_t>(row) * columns_ + column;
            for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                const uint32_t i = listed_[k];
                if (!Meet(boxes_[i], low, high)) continue;
                // A box listed in several of the cells is taken in the first of them the query covers.
                const uint32_t first = firstCell_[i];
                // The later of the box's first cell and the query's: a box from row 2, column 1,
                // queried over rows 0 to 4 and columns 3 to 5, is taken only at row 2, column 3.
                const uint32_t takenRow = std::max(first / columns_, firstRow);
                const uint32_t takenColumn = std::max(first % columns_, firstColumn);
                if (takenRow == row && takenColumn == column) found.push_back(i);
            }
        }
    }
    // Cells are visited row by row, so numbers from different cells can arrive out of order.
    if (found.size() > 1) std::sort(found.begin(), found.end());
}
