/*
 * Paces frames by measuring from the time stored at the end of the previous Wait, starting with
 * construction.
 */
#include "platform/backend/sdl/FramePacer.h"

#include <SDL_timer.h>

FramePacer::FramePacer() : frequency_(SDL_GetPerformanceFrequency()), last_(SDL_GetPerformanceCounter()) {}

double FramePacer::Wait(int framesPerSecond) {
    const auto secondsSince = [this](uint64_t from) {
        return static_cast<double>(SDL_GetPerformanceCounter() - from) / static_cast<double>(frequency_);
    };
    if (framesPerSecond > 0) {
        const double frame = 1.0 / framesPerSecond;
        for (double left = frame - secondsSince(last_); left > 0.0; left = frame - secondsSince(last_)) {
            // With 10 ms left it sleeps about 9 ms, then measures again; at 2 ms or less the loop
            // just spins.
            if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        }
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - last_) / static_cast<double>(frequency_);
    last_ = now;
    return elapsed;
}
