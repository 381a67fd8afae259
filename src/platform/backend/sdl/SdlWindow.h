#pragma once

#include <glm/glm.hpp>
#include <string>

struct SDL_Window;

/// How the window opens: portrait by default, resizable.
struct WindowConfig {
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string title = "Holdout";
};

/// The game's window with an OpenGL 3.3 core context. One per process; SDL's video subsystem
/// lives as long as it does.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Opens the window and makes its context current; logs and returns false when it cannot.
    bool Open(const WindowConfig& config);
    bool isOpen() const { return window_ != nullptr; }

    /// Size of the drawable surface in pixels (may exceed the window size on high-density screens).
    glm::ivec2 drawableSize() const;
    /// Size of the window in SDL's window coordinates (what mouse events report).
    glm::ivec2 windowSize() const;
    /// Shows the frame just drawn; waits for the display only when vertical sync is on (it is off:
    /// the frame pacer decides the rate).
    void Present();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};
