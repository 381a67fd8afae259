#pragma once

class Scene;

/// A small scene to look at the renderer with when the game's map cannot be loaded: the built-in
/// shapes on a ground, a stickman walking and one digging, a particle effect and a HUD with a
/// counter, a progress bar and a round button.
class DemoScene {
public:
    static constexpr const char* kName = "Demo";

    static void Build(Scene& scene);
};
