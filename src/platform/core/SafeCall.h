#pragma once

#include <exception>

class GameObject;

/// Logs an exception that game code threw out of `hook` (of a component on `object`, which may
/// be null) and counts it as a frame error of the current engine.
void ReportCallbackError(const char* hook, const GameObject* object, const char* what) noexcept;

/// Runs one callback of game code. An exception it throws is logged, counted as a frame error
/// and goes no further, so that one faulty behaviour costs neither the others their calls nor the
/// engine its bookkeeping. Free when nothing is thrown.
template <class Call>
void SafeCall(const char* hook, const GameObject* object, Call&& call) noexcept {
    try {
        call();
    } catch (const std::exception& error) {
        ReportCallbackError(hook, object, error.what());
    } catch (...) {
        ReportCallbackError(hook, object, "an unknown exception");
    }
}
