/*
 * Collects the reset functions as they are registered and runs them in that order.
 */
#include "platform/core/StaticReset.h"

#include <vector>

namespace {
std::vector<std::function<void()>>& Resets() {
    // Created on first use, since registrations in other files may run earlier during static
    // initialization.
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

StaticReset::StaticReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void StaticReset::ResetAll() {
    for (const auto& reset : Resets()) reset();
}
