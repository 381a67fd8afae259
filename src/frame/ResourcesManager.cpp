/*
 * Picks the current level's map number, loads its text and turns it into a template, kept per
 * path. `_mapLast` holds the choice until `ClearMapLast`, so repeated `GetMap` calls return one
 * map and don't draw again. A missing asset or builder gives nullptr and leaves the choice open
 * for the next call.
 */
#include "frame/ResourcesManager.h"

#include "frame/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/random/Random.h"

namespace Orvane {

void ResourcesManager::Awake() {
    AResourcesManager::Awake();
    RESOURCESMANAGER = this;
}

int ResourcesManager::MapNumberFor(int level) const {
    int n = level - 1;
    // Past the last map, random maps replay, skipping the first `ignoreFirstMapRandom`.
    if (n >= numberMaps) n = Random::Range(ignoreFirstMapRandom, numberMaps);
    // With 3 maps, level 2 gives 1 and so "Map1". With no maps the result is 0, which avoids a
    // division by zero.
    return numberMaps > 0 ? n % numberMaps : 0;
}

Map* ResourcesManager::GetMap() {
    if (_mapLast) return _mapLast.get();  // a lost level replays the same map
    if (numberMaps < 1 || !dataManager()) return nullptr;
    const std::string path = std::string(PATH_MAP) + "Map" + std::to_string(MapNumberFor(dataManager()->GetLevel()));
    auto cached = templates_.find(path);
    // An entry whose template has been destroyed is built again, and `insert_or_assign` replaces
    // it.
    if (cached == templates_.end() || !cached->second) {
        const auto asset = Load<TextAsset>(path);
        if (!asset || !templateBuilder) return nullptr;
        if (!holder_) {
            holder_ = CreateObject("MapTemplates", &gameObject());
            holder_->SetActive(false);  // templates are copied, never played
        }
        cached = templates_.insert_or_assign(path, Ref<Map>(templateBuilder(*asset, *holder_))).first;
    }
    _mapLast = cached->second;
    return _mapLast.get();
}

}  // namespace Orvane
