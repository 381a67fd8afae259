/*
 * Gives each object a slot and a generation in the shared handle table, reusing freed slots before
 * growing it. Destruction clears the slot and advances its generation, so a `Ref` to the former
 * holder does not match the slot's next object.
 */
#include "platform/core/Object.h"

Object::Object() {
    if (!handles_) handles_ = new HandleTable;
    HandleTable& table = *handles_;
    if (table.freeSlots.empty()) {
        handleIndex_ = static_cast<uint32_t>(table.live.size());
        table.live.push_back(0);
        table.nextGeneration.push_back(1);
    } else {
        handleIndex_ = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    handleGeneration_ = table.nextGeneration[handleIndex_];
    table.live[handleIndex_] = handleGeneration_;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    HandleTable& table = *handles_;
    table.live[handleIndex_] = 0;
    // 0 marks a free slot, so a generation that wraps around skips it.
    uint32_t& next = table.nextGeneration[handleIndex_];
    next = next == UINT32_MAX ? 1 : next + 1;
    table.freeSlots.push_back(handleIndex_);
}
