/*
 * Registers a builder under the game scene's name, either for the real map or for the template
 * demo. The map is read once at registration, while the objects are made whenever the builder
 * runs.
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

void GameScene::RegisterTemplateDemo(SceneManager& scenes, const std::string& startScreen) {
    scenes.Register(kName, [startScreen](Scene& scene) { TemplateDemoScene::Build(scene, startScreen); });
}

std::string GameScene::Register(SceneManager& scenes, const std::filesystem::path& mapFile,
                                const std::string& startScreen) {
    MapLoader::Result loaded = MapLoader::Load(mapFile);
    if (!loaded) return loaded.error;
    auto map = std::make_shared<const MapData>(std::move(*loaded.map));
    // The lambda shares ownership of the map, which therefore outlives `Register` and can serve
    // repeated loads.
    scenes.Register(kName, [map, startScreen](Scene& scene) {
        FrameRootPrefab::Build(scene, startScreen);
        GameSceneBuilder(scene, *map).Build();
        scene.CreateObject("NotificationController")->AddComponent<NotificationController>();
    });
    return {};
}
