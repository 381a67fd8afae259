#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"

class MoneyScript;

/// The released pickups lying still on the ground, out of the hero's reach, filed on a grid of the
/// ground plane. Such a pickup skips its own Update; once a frame the few filed near the hero are
/// looked at, and those he now reaches wake and take off in that frame's Update, as any pickup
/// in reach does. Thousands of coins left lying in a stalled world then cost next to nothing.
class GroundedPickups {
public:
    /// Files `pickup` where its object lies now (a lying pickup does not move) and switches its
    /// Update off.
    void LayDown(MoneyScript& pickup);
    /// Wakes and forgets every filed pickup that the hero at `hero` reaches (`MoneyScript::Reaches`);
    /// forgets those destroyed meanwhile. Looks only at the cells within the pickups' reach.
    void WakeReached(glm::vec3 hero);
    /// Pickups filed, destroyed ones not yet forgotten included.
    size_t size() const { return size_; }

private:
    struct Lying {
        Ref<MoneyScript> pickup;
        glm::vec3 at;
    };
    std::unordered_map<int64_t, std::vector<Lying>> cells_;
    size_t size_ = 0;
};
