#pragma once

/// The current engine's screen size in pixels (portrait 1080 x 1920 until the front end says
/// otherwise).
class Screen {
public:
    /// Screen width in pixels.
    static int width();
    /// Screen height in pixels.
    static int height();
};
