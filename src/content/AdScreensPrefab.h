#pragma once

class GameObject;
class Scene;

/// The advertising screens on canvases above the frame's other screens: the banner's backdrop
/// at the bottom, the overlay with its loader, the simulated network's full-screen ad card and
/// debugger panel, and the three pages of the consent dialog. Wires them to the `AdsManager` and
/// the `GdprManager` on `root`.
class AdScreensPrefab {
public:
    static constexpr int kConsentSortingOrder = 20;
    static constexpr int kAdsSortingOrder = 30;
    static constexpr const char* kProductName = "Holdout";

    static void Build(Scene& scene, GameObject* root);
};
