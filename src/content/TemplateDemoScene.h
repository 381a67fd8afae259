#pragma once

#include <string>

class GameObject;
class Scene;
struct TextAsset;

namespace Orvane {
class Map;
}

/// A small scene of the frame's game template: the map of the current level from "Maps/", the
/// home, play, win and lose menus (the play menu has a win and a lose button, as a real game
/// would end its level), and the frame root with its screens.
class TemplateDemoScene {
public:
    static constexpr int kNumberMaps = 3;
    static constexpr int kIgnoreFirstMapRandom = 1;

    static void Build(Scene& scene, const std::string& startScreen = {});
    /// A map template from its text: {"blocks": [{"name", "shape", "position", "scale", "colour"}]}.
    /// nullptr (logged, naming the asset) when the text is not one.
    static Orvane::Map* BuildMapTemplate(const TextAsset& asset, GameObject& holder);
};
