/*
 * Registers the builder of the game scene. The map is read once, here; each load of the scene then
 * builds the frame, the game's objects and the notification controller from that same map.
 */
#include "content/GameScene.h"

#include <memory>

#include "content/FrameRootPrefab.h"
#include "content/GameSceneBuilder.h"
#include "content/MapLoader.h"
#include "content/TemplateDemoScene.h"
#include "frame/NotificationController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace {
// Read when Register runs, so it must be set before that call.
bool templateDemo = false;
}  // namespace

void GameScene::ShowTemplateDemo(bool show) { templateDemo = show; }

std::string GameScene::Register(SceneManager& scenes, const std::filesystem::path& mapFile) {
    if (templateDemo) {
        scenes.Register(kName, TemplateDemoScene::Build);
        return {};
    }
    MapLoader::Result loaded = MapLoader::Load(mapFile);
    if (!loaded) return loaded.error;
    // The builder outlives this call. Its captured shared pointer keeps the map alive for later
    // loads, and the map is const, so no build can change it for the next.
    auto map = std::make_shared<const MapData>(std::move(*loaded.map));
    scenes.Register(kName, [map](Scene& scene) {
        FrameRootPrefab::Build(scene);
        GameSceneBuilder(scene, *map).Build();
        scene.CreateObject("NotificationController")->AddComponent<NotificationController>();
    });
    return {};
}
