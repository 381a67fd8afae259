#pragma once

class Engine;

/// What a front end that draws provides: called once at the end of every frame.
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void Render(Engine& engine) = 0;
};
