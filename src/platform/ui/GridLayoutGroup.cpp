/*
 * Rewrites the anchors, size and position of the active children in each LateUpdate, so other
 * values set on them do not last.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void GridLayoutGroup::LateUpdate() {
    const int perRow = std::max(1, columns);
    int index = 0;
    for (int i = 0; i < gameObject().childCount(); ++i) {
        GameObject* child = gameObject().GetChild(i);
        auto* rect = child ? child->GetComponent<RectTransform>() : nullptr;
        if (!rect || !child->activeSelf()) continue;
        // `index` counts only the children placed, so skipped ones leave no gap.
        const int column = index % perRow;
        const int row = index / perRow;
        rect->anchorMin = rect->anchorMax = glm::vec2(0.0f, 1.0f);
        rect->sizeDelta = cellSize;
        // The cell's centre, which suits a centred pivot: with 100 x 100 cells, spacing 10 and 3
        // columns, index 4 is column 1, row 1, at (160, -160).
        rect->anchoredPosition = {(cellSize.x + spacing.x) * static_cast<float>(column) + cellSize.x / 2.0f,
                                  -(cellSize.y + spacing.y) * static_cast<float>(row) - cellSize.y / 2.0f};
        ++index;
    }
}
