#include "game/world/GroundedPickups.h"

#include <cmath>

#include "game/world/MoneyScript.h"
#include "platform/core/GameObject.h"

namespace {

// Three units a side, the reach without the magnet: the hero's reach spans a few cells.
constexpr float kCell = 3.0f;

int64_t Line(float coordinate) { return static_cast<int64_t>(std::floor(coordinate / kCell)); }

int64_t Key(int64_t column, int64_t row) { return column * (int64_t{1} << 32) + (row & 0xffffffff); }

}  // namespace

void GroundedPickups::LayDown(MoneyScript& pickup) {
    const glm::vec3 at = pickup.gameObject().position();
    cells_[Key(Line(at.x), Line(at.z))].push_back({Ref<MoneyScript>(&pickup), at});
    ++size_;
    pickup.SetEnabled(false);
}

void GroundedPickups::WakeReached(glm::vec3 hero) {
    if (size_ == 0) return;
    const int reach = MoneyScript::MoneyDistance();
    const auto span = static_cast<float>(reach);
    for (int64_t column = Line(hero.x - span); column <= Line(hero.x + span); ++column) {
        for (int64_t row = Line(hero.z - span); row <= Line(hero.z + span); ++row) {
            const auto cell = cells_.find(Key(column, row));
            if (cell == cells_.end()) continue;
            std::vector<Lying>& lying = cell->second;
            // The order within a cell does not matter: woken pickups take off in their own Update,
            // in the scene's order.
            for (size_t i = 0; i < lying.size();) {
                MoneyScript* pickup = lying[i].pickup.get();
                if (pickup && !MoneyScript::Reaches(hero, lying[i].at, reach)) {
                    ++i;
                    continue;
                }
                if (pickup) pickup->SetEnabled(true);
                lying[i] = lying.back();
                lying.pop_back();
                --size_;
            }
        }
    }
}
