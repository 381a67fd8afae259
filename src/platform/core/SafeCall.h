#pragma once

#include <spdlog/spdlog.h>
#include <exception>

#include "platform/core/GameObject.h"

/// Runs one callback of game code (`hook` of a component on `object`, which may be null). An
/// exception it throws is logged and goes no further, so that one faulty behaviour costs neither
/// the others their calls nor the engine its bookkeeping. Free when nothing is thrown.
template <class Call>
void SafeCall(const char* hook, const GameObject* object, Call&& call) noexcept {
    try {
        call();
    } catch (const std::exception& error) {
        spdlog::error("{} of '{}' threw: {}", hook, object ? object->name() : "?", error.what());
    } catch (...) {
        spdlog::error("{} of '{}' threw an unknown exception", hook, object ? object->name() : "?");
    }
}
