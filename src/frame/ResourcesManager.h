#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "frame/AResourcesManager.h"

namespace Orvane {

class Map;

/// The game template's map loader: the map template of the current level from "Maps/Map<n>",
/// replaying random maps (skipping the first few) once the levels run past the last map.
class ResourcesManager : public AResourcesManager {
public:
    static constexpr const char* PATH_MAP = "Maps/";

    /// Builds a map template (an inactive object whose root carries a `Map`) from its text under
    /// `holder`; the scene's content provides it. nullptr when the text is not a map.
    using TemplateBuilder = std::function<Map*(const TextAsset& asset, GameObject& holder)>;

    int ignoreFirstMapRandom = 0;
    int numberMaps = 1;
    TemplateBuilder templateBuilder;

    /// The template for the current level (kept until a win clears it).
    Map* GetMap();
    Map* mapLast() const { return _mapLast.get(); }
    void ClearMapLast() { _mapLast = nullptr; }
    /// The map number for `level` (from 1), drawing when past the last map.
    int MapNumberFor(int level) const;

protected:
    void Awake() override;

private:
    Ref<Map> _mapLast;
    std::map<std::string, Ref<Map>> templates_;  // built once per path
    Ref<GameObject> holder_;
};

}  // namespace Orvane
