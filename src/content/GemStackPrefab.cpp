/*
 * Fills a group with hidden gem pickups on a regular grid centred on the stack's position.
 */
#include "content/GemStackPrefab.h"

#include <string>

#include "content/PickupPrefab.h"
#include "platform/core/Scene.h"

void GemStackPrefab::Build(Scene& scene, GameObject* group, const MapData::GemStack& stack) {
    // Distance between the outer slot centres, not the count times the spacing: 4 columns 0.5
    // apart give 1.5, so they run from -0.75 to 0.75 around the centre.
    const float width = static_cast<float>(stack.columns - 1) * stack.spacing;
    const float depth = static_cast<float>(stack.rows - 1) * stack.spacing;
    // Layers must stay the outermost loop, since child order is the filling order.
    for (int layer = 0; layer < stack.layers; ++layer) {
        for (int row = 0; row < stack.rows; ++row) {
            for (int column = 0; column < stack.columns; ++column) {
                const glm::vec3 at{stack.position.x - width * 0.5f + static_cast<float>(column) * stack.spacing,
                                   0.2f + static_cast<float>(layer) * 0.42f,
                                   stack.position.y - depth * 0.5f + static_cast<float>(row) * stack.spacing};
                GameObject* slot = PickupPrefab::Build(scene, group, PickupPrefab::Kind::Gem, at, false);
                // The new slot is already the group's last child, so its index is the count minus
                // one.
                slot->SetName("Slot" + std::to_string(group->childCount() - 1));
                slot->SetActive(false);
            }
        }
    }
}
