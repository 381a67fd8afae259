#pragma once

#include <string>

class Scene;

/// The banner that tells the player in the window that nothing played will be saved, and why
/// (the data folder cannot be used). It stands at the foot of the screen, over the game, for as
/// long as the game runs, in `scene` (the persistent scene, so that it outlives scene loads).
class UnsavedNotice {
public:
    static void Show(Scene& scene, const std::string& reason);
};
