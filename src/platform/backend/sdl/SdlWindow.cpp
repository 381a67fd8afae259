/*
 * Opens an SDL window with an OpenGL context and closes both again. `Open` undoes its earlier
 * steps when a later one fails, so the object ends up either with window and context or with
 * neither. The size queries and `Present` do nothing useful before that: sizes read as zero and no
 * frame is swapped.
 */
#include "platform/backend/sdl/SdlWindow.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    // A failed `Open` has already given the subsystem back and left both pointers null, so it is
    // not released a second time here.
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::Open(const WindowConfig& config) {
    // Touch screens report fingers; the mouse copies SDL would make of them would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        spdlog::error("cannot start SDL video: {}", SDL_GetError());
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, flags);
    if (!window_) {
        spdlog::error("cannot open a {}x{} window: {}", config.width, config.height, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        spdlog::error("cannot create an OpenGL 3.3 core context: {}", SDL_GetError());
        SDL_DestroyWindow(window_);
        // Cleared so that `isOpen` reads false and the destructor does not destroy the window
        // again.
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Applies to the current context, which `SDL_GL_CreateContext` has just set.
    SDL_GL_SetSwapInterval(0);
    return true;
}

glm::ivec2 SdlWindow::drawableSize() const {
    glm::ivec2 size{0};
    if (window_) SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::windowSize() const {
    glm::ivec2 size{0};
    if (window_) SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

void SdlWindow::Present() {
    if (window_) SDL_GL_SwapWindow(window_);
}
