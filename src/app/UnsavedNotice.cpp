/*
 * Builds a root object with a canvas and hangs a dark panel, a fixed title and the caller's reason
 * under it.
 */
#include "app/UnsavedNotice.h"

#include "content/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace {
constexpr int kAboveTheHud = 100;
}  // namespace

// It does not look for an earlier banner, so each call builds another one.
void UnsavedNotice::Show(Scene& scene, const std::string& reason) {
    GameObject* root = scene.CreateObject("UnsavedNotice");
    root->AddComponent<Canvas>()->sortingOrder = kAboveTheHud;
    const UiKit::Place foot{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 110.0f}, {-40.0f, 180.0f}};
    UiKit::Picture(scene, "Panel", root, foot, {0.0f, 0.0f, 0.0f, 0.6f}, "Panel");
    UiKit::Label(scene, "Title", root, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 150.0f}, {-80.0f, 60.0f}},
                 "Progress cannot be saved", 46);
    UiKit::Label(scene, "Reason", root, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 75.0f}, {-80.0f, 80.0f}}, reason, 28);
}
