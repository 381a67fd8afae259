#pragma once

class GameObject;
class Scene;

/// The chest of the ad break, as a template: its coins lie under `ChildPaths::kChestCoins` from the
/// chest (Body / Frame / Inside / Tray / Coins), waiting to be released.
class ChestPrefab {
public:
    static constexpr int kCoins = 20;

    /// Builds the template under `templates` (an inactive root, so that it never wakes).
    static GameObject* Build(Scene& scene, GameObject* templates);
};
