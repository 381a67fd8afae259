/*
 * Builds a small playable scene in code: the frame root, a camera, a game object carrying the data
 * and map services, and a canvas with four menus whose buttons are handed to the game. It also
 * turns the JSON text of a map into a tree of solid shapes; the scene gives that function to the
 * resource loader as a callback. Objects are made first and linked afterwards, and from then on
 * the game's state changes drive the level text on the home menu.
 */
#include "content/TemplateDemoScene.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "content/Colours.h"
#include "content/FrameRootPrefab.h"
#include "content/Shapes.h"
#include "content/UiKit.h"
#include "frame/AMenu.h"
#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/I18nElement.h"
#include "frame/I18nManager.h"
#include "frame/OVBehaviour.h"
#include "frame/OVManager.h"
#include "frame/ResourcesManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/resources/Json.h"
#include "platform/resources/TextAsset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

using namespace Orvane;

namespace {

// Reads the first three elements and ignores extra ones. A short list or a non-number throws,
// which BuildMapTemplate turns into a rejected template.
glm::vec3 Vec3(const nlohmann::json& value) {
    return {value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>()};
}

// The match is exact and case-sensitive, so "box" gives nullopt just as an unknown word does.
std::optional<PrimitiveType> ShapeNamed(const std::string& name) {
    for (auto [text, shape] :
         {std::pair{"Box", PrimitiveType::Box}, std::pair{"Sphere", PrimitiveType::Sphere},
          std::pair{"Capsule", PrimitiveType::Capsule}, std::pair{"Cylinder", PrimitiveType::Cylinder},
          std::pair{"Plane", PrimitiveType::Plane}}) {
        if (name == text) return shape;
    }
    return std::nullopt;
}

// Returns the label it was given, so it can wrap the call that creates it.
Text* Translated(Text* label) {
    label->gameObject().AddComponent<Playkit::I18nElement>();
    return label;
}

// The caption is a child stretched over the button, so it follows the button's size.
Button* MenuButton(Scene& scene, GameObject* menu, const char* name, glm::vec2 at, const char* caption,
                   glm::vec4 colour = Colours::kButton) {
    Button* button = UiKit::PushButton(scene, name, menu, UiKit::Centre(at, {460.0f, 150.0f}), colour, "Button");
    Translated(UiKit::Label(scene, "Caption", &button->gameObject(), UiKit::Stretch(), caption, 64));
    return button;
}

// A null `title` leaves the top of the menu free; the home menu puts its level label there.
template <class M>
M* Menu(Scene& scene, GameObject* canvas, const char* name, const char* title) {
    GameObject* menu = UiKit::Element(scene, name, canvas, UiKit::Stretch());
    if (title)
        Translated(UiKit::Label(scene, "Title", menu, UiKit::Centre({0.0f, 650.0f}, {1000.0f, 160.0f}), title, 110));
    return menu->AddComponent<M>();
}

// Falls back to the plain key when the frame or its language manager is absent, so level 3 still
// reads "LEVEL 3".
std::string LevelText(int level) {
    const Playkit::OVManager* frame = Playkit::OVManager::instance.get();
    const std::string word = frame && frame->i18nManager ? frame->i18nManager->GetString("LEVEL") : "LEVEL";
    return word + " " + std::to_string(level);
}

}  // namespace

Map* TemplateDemoScene::BuildMapTemplate(const TextAsset& asset, GameObject& holder) {
    const Json::Result json = Json::Parse(asset.text, asset.path);
    // The parse result is tested first, so the value is read only after a successful parse. An
    // empty list passes and gives a map without blocks.
    if (!json || !json.value.contains("blocks") || !json.value["blocks"].is_array()) {
        spdlog::error("{}: not a map template (a \"blocks\" list is needed)", asset.path);
        return nullptr;
    }
    GameObject* root = holder.scene().CreateObject(asset.name, &holder);
    // Missing keys, wrong types and short lists throw from the JSON library, so one handler covers
    // them all.
    try {
        for (const nlohmann::json& block : json.value["blocks"]) {
            const std::optional<PrimitiveType> shape = ShapeNamed(block.at("shape").get<std::string>());
            // Joins the same failure path as a missing field, so one bad block rejects the whole
            // template.
            if (!shape) throw std::invalid_argument("unknown shape");
            const nlohmann::json& c = block.at("colour");
            Shapes::Solid(holder.scene(), block.at("name").get<std::string>(), root, *shape, Vec3(block.at("position")),
                          Vec3(block.at("scale")), {c.at(0), c.at(1), c.at(2), c.at(3)});
        }
    } catch (const std::exception&) {
        spdlog::error("{}: a block lacks its name, shape, position, scale or colour", asset.path);
        // Blocks made before the bad one hang under `root`, so removing it discards the half-built
        // map.
        Destroy(root);
        return nullptr;
    }
    // Added last, so a Map component exists only on a root whose blocks were all read.
    return root->AddComponent<Map>();
}

void TemplateDemoScene::Build(Scene& scene, const std::string& startScreen) {
    FrameRootPrefab::Build(scene, startScreen);

    // Twelve units up and twelve back match the 45 degree pitch, so the view centres on the
    // origin.
    GameObject* camera = Shapes::Empty(scene, "Main Camera", nullptr, {0.0f, 12.0f, -12.0f});
    camera->SetTag("MainCamera");
    camera->SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
    camera->AddComponent<Camera>();
    camera->AddComponent<Cam>()->ovCamera = camera;

    GameObject* gameObject = Shapes::Empty(scene, "Game", nullptr);
    gameObject->AddComponent<DataManager>();
    auto* loader = gameObject->AddComponent<ResourcesManager>();
    loader->numberMaps = kNumberMaps;
    loader->ignoreFirstMapRandom = kIgnoreFirstMapRandom;
    // The loader gets the function itself, which keeps the block format out of the loader's
    // settings here.
    loader->templateBuilder = BuildMapTemplate;
    Shapes::Empty(scene, "Player", gameObject)->AddComponent<Player>();
    Game* game = gameObject->AddComponent<Game>();

    GameObject* canvas = UiKit::Element(scene, "Menus", nullptr, UiKit::Stretch());
    canvas->AddComponent<Canvas>();
    auto* home = Menu<MenuHome>(scene, canvas, "MenuHome", nullptr);
    // Starts empty and is filled by the state listener below. It gets no translation element
    // because its text is a word joined to a number, not a key.
    Text* level =
        UiKit::Label(scene, "Level", &home->gameObject(), UiKit::Centre({0.0f, 650.0f}, {1000.0f, 160.0f}), "", 110);
    home->bPlay = MenuButton(scene, &home->gameObject(), "Play", {0.0f, -450.0f}, "PLAY", Colours::kPadFill);
    home->bSetting = UiKit::PushButton(scene, "Setting", &home->gameObject(),
                                       UiKit::Centre({400.0f, 800.0f}, {140.0f, 140.0f}), Colours::kShadow, "Gear");
    // The gear character is the same in every language, so it stays a plain label.
    UiKit::Label(scene, "Icon", &home->bSetting->gameObject(), UiKit::Stretch(), "\u2699", 100);
    auto* play = Menu<MenuGame>(scene, canvas, "MenuGame", nullptr);
    play->bBack = MenuButton(scene, &play->gameObject(), "Back", {-270.0f, 800.0f}, "BACK", Colours::kShadow);
    Button* win = MenuButton(scene, &play->gameObject(), "Win", {-260.0f, -600.0f}, "WIN", Colours::kPadFill);
    Button* lose = MenuButton(scene, &play->gameObject(), "Lose", {260.0f, -600.0f}, "LOSE", Colours::kHealth);
    // Both listeners are passed without an object, so the buttons hold no pointer to `game`.
    win->onClick.AddListener(&Game::Win);
    lose->onClick.AddListener(&Game::Lose);
    auto* lost = Menu<MenuLose>(scene, canvas, "MenuLose", "YOU LOSE");
    lost->bRetry = MenuButton(scene, &lost->gameObject(), "Retry", {0.0f, -450.0f}, "RETRY");
    auto* won = Menu<MenuWin>(scene, canvas, "MenuWin", "YOU WIN!");
    won->bNext = MenuButton(scene, &won->gameObject(), "Next", {0.0f, -450.0f}, "NEXT", Colours::kPadFill);
    game->menuHome = home;
    game->menuGame = play;
    game->menuLose = lost;
    game->menuWin = won;

    // The home menu names the level it will play, in the player's language.
    Ref<Text> levelRef = level;
    // The label is captured as a Ref and tested on each call, so a state change after the label
    // has gone does nothing. Entering Home reads the level again, so the number follows the saved
    // progress.
    game->onStateChange.AddListener([levelRef](States state) {
        if (state != States::Home || !levelRef || !OVBehaviour::DATAMANAGER) return;
        levelRef->text = LevelText(OVBehaviour::DATAMANAGER->GetLevel());
    });
}
