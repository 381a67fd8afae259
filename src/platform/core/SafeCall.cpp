/*
 * Logs which hook failed on which object, then counts a frame error if an engine is current.
 */
#include "platform/core/SafeCall.h"

#include <spdlog/spdlog.h>

#include "platform/Engine.h"
#include "platform/core/GameObject.h"

void ReportCallbackError(const char* hook, const GameObject* object, const char* what) noexcept {
    spdlog::error("{} of '{}' threw: {}", hook, object ? object->name() : "?", what);
    if (Engine::HasCurrent()) Engine::Current().CountFrameError();
}
