/*
 * Gives each object a slot in a process-wide table on construction and takes the slot back on
 * destruction. A handle is the slot's index plus its generation, and it counts as alive only while
 * both still match.
 */
#include "platform/core/Object.h"

namespace {

struct HandleSlot {
    uint32_t generation = 1;
    bool alive = false;
};

// One table for the whole process: the game runs on one thread.
struct HandleTable {
    std::vector<HandleSlot> slots;
    std::vector<uint32_t> freeSlots;

    uint32_t Acquire() {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.emplace_back();
        }
        slots[index].alive = true;
        return index;
    }

    void Release(uint32_t index) {
        slots[index].alive = false;
        // Tells a reused slot from its old handles: releasing slot 3 at generation 1 makes it 2,
        // so handle (3, 1) stays dead.
        ++slots[index].generation;
        freeSlots.push_back(index);
    }
};

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() {
    handleIndex_ = Table().Acquire();
    handleGeneration_ = Table().slots[handleIndex_].generation;
}

Object::Object(const Object&) : Object() {}

Object::~Object() { Table().Release(handleIndex_); }

bool Object::IsAlive(uint32_t index, uint32_t generation) {
    const auto& slots = Table().slots;
    return index < slots.size() && slots[index].alive && slots[index].generation == generation;
}
