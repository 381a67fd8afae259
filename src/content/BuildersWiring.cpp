/*
 * Puts a BaseArea component on the area child of each base, and logs a warning and goes on when a
 * base has no such child.
 */
#include "content/BuildersWiring.h"

#include <spdlog/spdlog.h>

#include "game/units/BaseArea.h"
#include "platform/core/GameObject.h"

void BuildersWiring::Wire(GameObject& bases) {
    for (int w = 0; w < bases.childCount(); ++w) {
        GameObject* area = bases.GetChild(w)->Find("BaseArea");
        if (!area) {
            spdlog::warn("base {} has no base area", w);
            continue;
        }
        area->AddComponent<BaseArea>();
    }
}
