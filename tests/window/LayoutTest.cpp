// Every panel, card, offer, label, frame screen and ad screen of the game, in every language, on
// a small and a tall phone, the tallest phone and a landscape screen: each text is laid into its
// box as the window draws it (shrunk, then wrapped) and must fit there, lie on the screen, and
// not lie under another element drawn after it. The labels that stand in the scene must read on
// the ground of every world, and no shape of the scene may stand between them and the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "content/GameScene.h"
#include "content/WorldLook.h"
#include "game/player/PlayerController.h"
#include "game/ui/GameTexts.h"
#include "game/ui/Notices.h"
#include "game/ui/TutorialStep.h"
#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/backend/gl/TextCache.h"
#include "platform/backend/headless/ScriptedInput.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/Frames.h"

namespace {

const std::filesystem::path kDefaultMap = std::filesystem::path(HOLDOUT_ASSETS_DIR) / "maps/default.json";
constexpr double kFrame = 1.0 / 60.0;
// Shading laid over what it covers on purpose (the dim behind a panel, a locked row): text shows
// through it, so it hides nothing.
constexpr float kSeeThrough = 0.6f;

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kShapes[] = {
    {"Phone9x16", 540, 960}, {"Phone9x19_5", 1080, 2340}, {"Phone9x21", 1080, 2520}, {"Landscape", 1920, 1080}};
constexpr const char* kLanguages[] = {"EN", "FR", "DE", "ES"};

struct Case {
    Shape shape;
    const char* language;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.shape.width << " x " << c.shape.height << " in " << c.language;
}

std::string PathOf(const GameObject& object) {
    return object.parent() ? PathOf(*object.parent()) + "/" + object.name() : object.name();
}

bool Within(const GameObject& object, const GameObject& root) {
    for (const GameObject* step = &object; step; step = step->parent()) {
        if (step == &root) return true;
    }
    return false;
}

// Labels that float over something in the scene (a hostage's call, a rising note) leave the
// screen with it.
bool FollowsTheWorld(const GameObject& label) {
    const std::string path = PathOf(label);
    return path.starts_with("HUD/HelpTexts/") || path.starts_with("HUD/Notes/");
}

bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kTouch = 1.0f;  // pixels: boxes that only touch do not overlap
    return a.x + kTouch < b.x + b.width && b.x + kTouch < a.x + a.width && a.y + kTouch < b.y + b.height &&
           b.y + kTouch < a.y + a.height;
}

// How far apart two colours stand for the eye: the ratio of their relative luminances (1 to 21).
float Contrast(glm::vec4 a, glm::vec4 b) {
    const auto luminance = [](glm::vec4 c) {
        const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// Large text reads at this contrast to what lies around it.
constexpr float kReadableContrast = 3.0f;
constexpr size_t kWorldLooks = 8;
// Worlds stand 44 units apart along z; the first world's labels lie within this of its middle.
constexpr float kWorldHalfLength = 22.0f;
// How far toward the camera a shape can stand in front of a label: the camera trails about 17
// units behind the hero, up to twice that on the tallest phone.
constexpr float kReach = 30.0f;

// Whether the ray from `from` along `direction` passes through the shape drawn by `mesh` within
// `reach`: round shapes (a ball, a rock) as the ball in their unit box, others as the box, which
// holds them.
bool Crosses(const MeshRenderer& mesh, glm::vec3 from, glm::vec3 direction, float reach) {
    const glm::mat4 toLocal = glm::inverse(mesh.gameObject().localToWorldMatrix());
    const glm::vec3 start(toLocal * glm::vec4(from, 1.0f));
    const glm::vec3 step(toLocal * glm::vec4(direction * reach, 0.0f));
    if (mesh.primitive == PrimitiveType::Sphere || mesh.primitive == PrimitiveType::Rock) {
        // |start + t step| = 0.5 for some t in [0, 1]
        const float a = glm::dot(step, step), b = 2.0f * glm::dot(start, step), c = glm::dot(start, start) - 0.25f;
        const float discriminant = b * b - 4.0f * a * c;
        if (a <= 0.0f || discriminant < 0.0f) return false;
        const float t0 = (-b - std::sqrt(discriminant)) / (2.0f * a), t1 = (-b + std::sqrt(discriminant)) / (2.0f * a);
        return t1 >= 0.0f && t0 <= 1.0f;
    }
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(step[axis]) < 1e-9f) {
            if (std::abs(start[axis]) > 0.5f) return false;
            continue;
        }
        float t0 = (-0.5f - start[axis]) / step[axis], t1 = (0.5f - start[axis]) / step[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// Pre-order over the screen-space canvases by sorting order: the order the window draws them in.
void DrawOrder(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (int i = 0; i < object.childCount(); ++i) DrawOrder(*object.GetChild(i), out);
}

class Layout : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        ASSERT_TRUE(texts.Open());
        const Case& c = GetParam();
        finger.SetScreenSize(c.shape.width, c.shape.height);
        engine.input().SetBackend(&finger);
        Prefs::SetInt("Tutorial", 10);
        Prefs::SetString("LANGUAGE1", c.language);
        ASSERT_EQ(GameScene::Register(engine.scenes(), kDefaultMap), "");
        ASSERT_TRUE(engine.scenes().LoadNow(GameScene::kName));
        StepWhileFrozen(engine, 600, kFrame);
        StepFrames(engine, 2, kFrame);
        if (std::string(c.language) != "EN") ASSERT_NE(GameTexts::Say("WEAPONS"), "WEAPONS") << "the tables are read";
    }
    void TearDown() override { Prefs::DeleteAll(); }

    // The screen-space canvases of the game and of the frame around it, `hidden` ones too.
    std::vector<Canvas*> ScreenCanvases(bool hidden) {
        std::vector<Canvas*> found;
        for (Scene* scene : {&engine.scenes().persistent(), &engine.scenes().active()}) {
            for (Canvas* canvas : scene->FindObjectsOfType<Canvas>(hidden)) {
                if (canvas->renderMode == RenderMode::ScreenSpace) found.push_back(canvas);
            }
        }
        return found;
    }
    GameObject* Named(const char* name) {
        for (Scene* scene : {&engine.scenes().persistent(), &engine.scenes().active()}) {
            if (GameObject* found = scene->FindByName(name, true)) return found;
        }
        return nullptr;
    }

    // Where `text` draws on the screen, in pixels, or why it cannot.
    struct Drawn {
        Rect box;
        std::string fault;
    };
    Drawn Lay(const Text& text) {
        const RectTransform* rect = text.rectTransform();
        const Rect screen = rect->GetScreenRect();
        const Rect own = rect->rect();
        const float perUnit = screen.width / own.width;
        const TextFit fit = texts.Fit(text.plainText(), text.fontSize, {own.width, own.height},
                                      TextCache::BucketSize(static_cast<float>(text.fontSize) * perUnit));
        const glm::vec2 size = fit.size * perUnit;
        const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
        const float left = column == 0 ? 0.0f : column == 1 ? (screen.width - size.x) * 0.5f : screen.width - size.x;
        const float bottom = row == 0 ? screen.height - size.y : row == 1 ? (screen.height - size.y) * 0.5f : 0.0f;
        Drawn drawn{{screen.x + left, screen.y + bottom, size.x, size.y}, ""};
        if (!fit.fits) {
            drawn.fault = "does not fit its " + std::to_string(std::lround(own.width)) + " x " +
                          std::to_string(std::lround(own.height)) + " box even at scale " + std::to_string(fit.scale);
        }
        return drawn;
    }

    // Checks every text shown now under `root` (everywhere when null): its fit, the screen's
    // edges, and what is drawn over it.
    void CheckShown(const std::string& screenName, const GameObject* root) {
        const Case& c = GetParam();
        std::vector<Canvas*> canvases = ScreenCanvases(false);
        std::stable_sort(canvases.begin(), canvases.end(),
                         [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
        std::vector<GameObject*> order;
        for (Canvas* canvas : canvases) DrawOrder(canvas->gameObject(), order);
        const Rect screen{0.0f, 0.0f, static_cast<float>(c.shape.width), static_cast<float>(c.shape.height)};
        for (size_t i = 0; i < order.size(); ++i) {
            const Text* text = order[i]->GetComponent<Text>();
            if (!text || !order[i]->activeInHierarchy() || text->plainText().empty() || text->color.a <= 0.0f) continue;
            if (root && !Within(*order[i], *root)) continue;
            const Drawn drawn = Lay(*text);
            const std::string where = screenName + ": '" + PathOf(*order[i]) + "' (\"" + text->plainText() + "\")";
            EXPECT_EQ(drawn.fault, "") << where;
            EXPECT_TRUE(FollowsTheWorld(*order[i]) || drawn.box.x >= -1.0f && drawn.box.y >= -1.0f &&
                                                          drawn.box.x + drawn.box.width <= screen.width + 1.0f &&
                                                          drawn.box.y + drawn.box.height <= screen.height + 1.0f)
                << where << " leaves the screen";
            for (size_t j = i + 1; j < order.size(); ++j) {
                const GameObject& over = *order[j];
                if (!over.activeInHierarchy()) continue;
                Rect covered{};
                if (const Image* image = over.GetComponent<Image>()) {
                    if (image->color.a < kSeeThrough || !image->enabled()) continue;
                    covered = over.GetComponent<RectTransform>()->GetScreenRect();
                } else if (const Text* other = over.GetComponent<Text>()) {
                    if (other->plainText().empty() || other->color.a <= 0.0f) continue;
                    covered = Lay(*other).box;
                } else {
                    continue;
                }
                EXPECT_FALSE(Overlap(drawn.box, covered)) << where << " lies under '" << PathOf(over) << "'";
            }
        }
    }

    static EngineConfig WithAssets() {
        EngineConfig config;
        config.assetsDir = HOLDOUT_ASSETS_DIR;
        return config;
    }

    Engine engine{WithAssets()};
    ScriptedInput finger;
    TextCache texts;
};

TEST_P(Layout, EveryScreenShowsEachTextWholeInItsBoxAndUncovered) {
    // The ad banner stands at the bottom over every screen of play, as it does once an ad loads.
    GameObject* banner = Named("BannerBackdrop");
    ASSERT_NE(banner, nullptr);
    for (GameObject* step = banner; step; step = step->parent()) step->SetActive(true);
    for (Text* caption : banner->GetComponentsInChildren<Text>(true)) caption->text = "AD - banner loading";
    // The moments on the banner, with its longest lines.
    Notices::Announce(
        GameTexts::Say("YOU FELL"),
        GameTexts::Say("BACK AT THE BASE IN {n} S", 4) + "\n" + GameTexts::Say("YOUR FOLLOWERS WAIT WHERE YOU FELL"),
        10.0f);
    StepFrames(engine, 1, kFrame);
    CheckShown("play", nullptr);
    // Every hidden part of a screen-space canvas that holds a text is a screen of its own: shown
    // alone, with what leads to it, then hidden again.
    std::vector<GameObject*> hidden;
    for (Canvas* canvas : ScreenCanvases(true)) {
        std::vector<GameObject*> below;
        DrawOrder(canvas->gameObject(), below);
        for (GameObject* object : below) {
            if (object->activeSelf() || object->GetComponentsInChildren<Text>(true).empty()) continue;
            hidden.push_back(object);
        }
    }
    ASSERT_GT(hidden.size(), 20u) << "the panels, cards, offers, frame screens and ad screens";
    for (GameObject* screen : hidden) {
        std::vector<GameObject*> shown;
        for (GameObject* step = screen; step; step = step->parent()) {
            if (!step->activeSelf()) shown.push_back(step);
        }
        for (GameObject* step : shown) step->SetActive(true);
        StepFrames(engine, 1, kFrame);  // lists lay out their entries
        CheckShown(PathOf(*screen), screen);
        for (GameObject* step : shown) step->SetActive(false);
    }
}

// A label standing in the scene (a count over a pad, a lock's reason, a pile's sign) or over it on
// the screen (a rising note, a hostage's call, the frame rate) has any world's ground behind it: its letters stand
// out from every ground, or a rim of a colour that stands out from them runs around them. One in
// the scene must not stand behind a shape (a heap of coins, a rock), nearer to the camera.
TEST_P(Layout, EveryLabelInTheSceneReadsOnEveryGroundAndShowsUncovered) {
    // Early in the tutorial the locks stand over most pads with their reasons.
    Prefs::SetInt("Tutorial", TutorialStep::kHostageFollows);
    Notices::Note("+1 MINER");
    StepFrames(engine, 2, kFrame);
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 towardCamera = -camera->gameObject().forward();
    const glm::vec3 hero = PlayerController::instance->gameObject().position();
    std::vector<const MeshRenderer*> shapes;
    for (const MeshRenderer* mesh : engine.scenes().active().FindObjectsOfType<MeshRenderer>()) {
        // Characters walk: what stands in front of a label now is gone in a moment.
        if (!mesh->gameObject().GetComponentInParent<Animator>(true)) shapes.push_back(mesh);
    }
    int standing = 0;
    for (const Text* text : engine.scenes().active().FindObjectsOfType<Text>()) {
        const GameObject& label = text->gameObject();
        const Canvas* canvas = text->rectTransform()->canvas();
        const bool inScene = canvas && canvas->renderMode == RenderMode::WorldSpace;
        // The frame-rate counter stands on the screen with the world behind it, on no plate.
        const bool overTheWorld = FollowsTheWorld(label) || PathOf(label) == "HUD/Fps";
        if (text->plainText().empty() || !(inScene || overTheWorld)) continue;
        // One lying on a pad has the pad behind it, not the ground.
        const bool onAPad = inScene && std::abs(canvas->gameObject().forward().y) > 0.99f;
        const std::string where = "'" + PathOf(label) + "' (\"" + text->plainText() + "\")";
        const bool rimmed =
            text->outlineColor.a > 0.5f && Contrast(text->color, text->outlineColor) >= kReadableContrast;
        for (size_t world = 0; world < kWorldLooks && !rimmed && !onAPad; ++world) {
            EXPECT_GE(Contrast(text->color, WorldLook::Of(world).ground), kReadableContrast)
                << where << " on the ground of " << WorldLook::Of(world).name;
        }
        // A label of the first world must show whole (the others are seen through the mist).
        if (!inScene || std::abs(label.position().z - hero.z) > kWorldHalfLength) continue;
        ++standing;
        // The letters as laid into the label's rect, from its corners in the scene.
        const Rect own = text->rectTransform()->rect();
        const TextFit fit = texts.Fit(text->plainText(), text->fontSize, {own.width, own.height},
                                      TextCache::BucketSize(static_cast<float>(text->fontSize)));
        const std::array<glm::vec3, 4> corners = text->rectTransform()->GetWorldCorners();
        const glm::vec2 half = 0.4f * fit.size / glm::vec2(own.width, own.height);
        const glm::vec3 middle = (corners[0] + corners[2]) * 0.5f;
        const glm::vec3 across = corners[3] - corners[0], up = corners[1] - corners[0];
        for (glm::vec2 spot : {glm::vec2(0.0f), -half, half, glm::vec2(-half.x, half.y), glm::vec2(half.x, -half.y)}) {
            const glm::vec3 point = middle + across * spot.x + up * spot.y;
            for (const MeshRenderer* shape : shapes) {
                EXPECT_FALSE(Crosses(*shape, point + towardCamera * 0.05f, towardCamera, kReach))
                    << where << " stands behind '" << PathOf(shape->gameObject()) << "'";
            }
        }
    }
    EXPECT_GE(standing, 5) << "the counts over the hiring pads and the locks' reasons";
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Shape& shape : kShapes) {
        for (const char* language : kLanguages) cases.push_back({shape, language});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ShapesAndLanguages, Layout, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.shape.name) + "_" + info.param.language;
                         });

}  // namespace
