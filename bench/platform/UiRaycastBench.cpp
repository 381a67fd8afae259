#include <benchmark/benchmark.h>

#include <string>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

// A HUD of `panels` panels, each with a background, a title and four buttons with a label: six
// raycast targets per panel, three levels deep, overlapping in the middle of the screen.
void BuildHud(Scene& scene, int panels) {
    GameObject* hud = scene.CreateObject("HUD");
    hud->AddComponent<Canvas>();
    for (int p = 0; p < panels; ++p) {
        GameObject* panel = scene.CreateObject("Panel" + std::to_string(p), hud);
        panel->AddComponent<RectTransform>()->sizeDelta = {800, 1200};
        panel->AddComponent<Image>();
        GameObject* title = scene.CreateObject("Title", panel);
        title->AddComponent<RectTransform>()->anchoredPosition = {0, 500};
        title->AddComponent<Text>()->text = "Shop";
        for (int b = 0; b < 4; ++b) {
            GameObject* button = scene.CreateObject("Button" + std::to_string(b), panel);
            auto* rect = button->AddComponent<RectTransform>();
            rect->anchoredPosition = {0, -300.0f + 200.0f * static_cast<float>(b)};
            rect->sizeDelta = {600, 150};
            button->AddComponent<Image>();
            button->AddComponent<Button>();
            GameObject* label = scene.CreateObject("Label", button);
            label->AddComponent<RectTransform>();
            label->AddComponent<Text>()->raycastTarget = false;
        }
    }
}

// What one press costs: the hit test runs once at the press and once at the release.
void BM_UiRaycast(benchmark::State& state) {
    Engine engine;
    BuildHud(engine.scenes().active(), static_cast<int>(state.range(0)));
    const UiSystem& ui = engine.ui();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui.Raycast({540.0f, 1060.0f}));
    }
    state.counters["targets"] = static_cast<double>(state.range(0) * 6);
}
BENCHMARK(BM_UiRaycast)->Arg(1)->Arg(10)->Arg(50);

}  // namespace
