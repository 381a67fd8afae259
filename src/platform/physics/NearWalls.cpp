#include "platform/physics/NearWalls.h"

#include <algorithm>
#include <cmath>

namespace {

// A field spread wide gets wider cells rather than more of them.
constexpr float kMostCells = 65536.0f;
// A cell is this share of the reach across, so that a wall marks little beyond it.
constexpr float kCellToReach = 0.5f;

}  // namespace

void NearWalls::Reset(glm::vec2 low, glm::vec2 high, float reach) {
    const glm::vec2 extent = glm::max(high - low, glm::vec2(0.0f));
    reach_ = reach;
    corner_ = low;
    cellSize_ = std::fmax(std::fmax(kCellToReach * reach, 1.0e-3f), std::sqrt(extent.x * extent.y / kMostCells));
    columns_ = static_cast<uint32_t>(std::fmin(extent.x / cellSize_, kMostCells - 1.0f)) + 1;
    rows_ =
        static_cast<uint32_t>(std::fmin(extent.y / cellSize_, kMostCells / static_cast<float>(columns_) - 1.0f)) + 1;
    marked_.assign(static_cast<size_t>(columns_) * rows_, 0);
}

void NearWalls::Mark(glm::vec2 low, glm::vec2 high) {
    const uint32_t firstColumn = Column(low.x - reach_);
    const uint32_t lastColumn = Column(high.x + reach_);
    const uint32_t lastRow = Row(high.y + reach_);
    for (uint32_t row = Row(low.y - reach_); row <= lastRow; ++row) {
        std::fill_n(marked_.begin() + static_cast<std::ptrdiff_t>(row * columns_ + firstColumn),
                    lastColumn - firstColumn + 1, uint8_t{1});
    }
}
