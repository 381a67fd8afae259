#pragma once

class GameObject;
class Scene;

/// The frame's own screens on a canvas above the HUD: the settings screen (hidden, with its
/// `SettingManager`) and the no-network overlay (hidden; `NoInternetManager` on the frame root
/// shows it). Every caption follows the player's language.
class FrameScreensPrefab {
public:
    static constexpr int kSortingOrder = 10;

    /// Builds both under `root` and wires their managers; the overlay manager goes on `root`.
    static void Build(Scene& scene, GameObject* root);
};
