/*
 * Words the reasons why progress is not being saved and shows them in a banner. `Reasons` reads
 * the store's state at the time of the call; `Show` keeps no state of its own and builds the
 * banner anew each time, so it is best called only when the text changes.
 */
#include "app/UnsavedNotice.h"

#include "platform/prefs/DefaultDataDir.h"
#include "platform/prefs/PrefStore.h"

#include "content/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace {
constexpr int kAboveTheHud = 100;
constexpr const char* kName = "UnsavedNotice";
}  // namespace

std::string UnsavedNotice::Reasons(const PrefStore& store, const std::filesystem::path& dataDir) {
    std::string reasons;
    // The separator goes in front of the second and later reasons only: "a", then "b", gives "a;
    // b".
    const auto add = [&](const std::string& reason) { reasons += (reasons.empty() ? "" : "; ") + reason; };
    if (dataDir.empty()) add(kNoDefaultDataDir);
    if (!store.problem().empty()) add(store.problem());
    if (!store.saveError().empty()) add("the last changes could not be saved (" + store.saveError() + "); retrying");
    return reasons;
}

void UnsavedNotice::Show(Scene& scene, const std::string& reasons) {
    // Removal comes before the empty test, since calling with no reasons is how the banner goes
    // away.
    if (GameObject* shown = scene.FindByName(kName, true)) scene.Destroy(shown);
    if (reasons.empty()) return;
    GameObject* root = scene.CreateObject(kName);
    root->AddComponent<Canvas>()->sortingOrder = kAboveTheHud;
    const UiKit::Place foot{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 110.0f}, {-40.0f, 180.0f}};
    UiKit::Picture(scene, "Panel", root, foot, {0.0f, 0.0f, 0.0f, 0.6f}, "Panel");
    UiKit::Label(scene, "Title", root, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 150.0f}, {-80.0f, 60.0f}},
                 "Progress cannot be saved", 46);
    UiKit::Label(scene, "Reason", root, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 75.0f}, {-80.0f, 80.0f}}, reasons, 28);
}
