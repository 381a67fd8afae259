/*
 * Fills a scene with fixed objects and values, reading no map file. One pass goes from the camera
 * to the ground, the row of shapes, the two stickmen and the particle effect, then to the HUD.
 * Each HUD element takes its rectangle from a local helper, and the caller then adds the image or
 * text to it. Nothing is kept here once the build returns.
 */
#include "app/DemoScene.h"

#include "content/Shapes.h"
#include "content/StickmanPrefab.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Both anchors get the same point, so the element does not stretch with its parent: `size` is its
// real size and `position` its offset from that point. An anchor of {0, 1} is the parent's top
// left corner, {0.5, 0} the middle of its bottom edge.
RectTransform* Element(Scene& scene, const char* name, GameObject* parent, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size) {
    auto* rect = scene.CreateObject(name, parent)->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

}  // namespace

void DemoScene::Build(Scene& scene) {
    GameObject* camera = Shapes::Empty(scene, "Main Camera", nullptr, {0.0f, 14.0f, -10.0f});
    camera->SetTag("MainCamera");
    camera->SetLocalEulerAngles({55.0f, 0.0f, 0.0f});
    camera->AddComponent<Camera>();

    // Centred half its height below zero, so that its top lies at y 0, where the walkers stand.
    Shapes::Solid(scene, "Ground", nullptr, PrimitiveType::Box, {0.0f, -0.5f, 0.0f}, {30.0f, 1.0f, 40.0f},
                  {0.45f, 0.62f, 0.35f, 1.0f});
    const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                    PrimitiveType::Cylinder, PrimitiveType::Plane};
    const glm::vec4 colours[] = {{0.9f, 0.3f, 0.2f, 1.0f},
                                 {0.2f, 0.5f, 0.9f, 1.0f},
                                 {0.95f, 0.8f, 0.2f, 1.0f},
                                 {0.6f, 0.3f, 0.8f, 1.0f},
                                 {0.9f, 0.9f, 0.9f, 1.0f}};
    // One index reads both arrays, so each needs an entry for every turn. The shapes stand at x
    // -6, -3, 0, 3 and 6.
    for (int i = 0; i < 5; ++i) {
        Shapes::Solid(scene, "Shape", nullptr, shapes[i], {-6.0f + 3.0f * static_cast<float>(i), 1.0f, 6.0f},
                      glm::vec3(1.5f), colours[i]);
    }
    for (int i = 0; i < 2; ++i) {
        GameObject* walker =
            Shapes::Empty(scene, "Walker", nullptr, {-2.0f + 4.0f * static_cast<float>(i), 0.0f, 0.0f});
        const auto parts = StickmanPrefab::Build(scene, walker, {0.2f, 0.4f, 0.9f, 1.0f}, StickmanPrefab::Gear::Worker);
        // The first stickman, at x -2, walks; the second, at x 2, works.
        parts.model->GetComponent<Animator>()->SetBool(i == 0 ? "Walk" : "Work", true);
    }
    Shapes::Empty(scene, "Sparks", nullptr, {0.0f, 1.0f, 6.0f})->AddComponent<ParticleSystem>("Spawn");

    GameObject* hud = scene.CreateObject("HUD");
    hud->AddComponent<Canvas>();
    RectTransform* bar = Element(scene, "Money", hud, {0.0f, 1.0f}, {230.0f, -90.0f}, {380.0f, 110.0f});
    bar->gameObject().AddComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 0.45f};
    bar->gameObject().GetComponent<Image>()->sprite = "Panel";
    // The empty position centres the label on the bar, and its 360 x 100 fits inside the bar's 380
    // x 110.
    auto* label = Element(scene, "Label", &bar->gameObject(), {0.5f, 0.5f}, {}, {360.0f, 100.0f})
                      ->gameObject()
                      .AddComponent<Text>();
    label->text = "Money 1250";
    label->fontSize = 60;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = {1.0f, 0.85f, 0.2f, 1.0f};
    auto* fill = Element(scene, "Progress", hud, {0.5f, 1.0f}, {0.0f, -230.0f}, {700.0f, 50.0f})
                     ->gameObject()
                     .AddComponent<Image>();
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    // Shows 0.6 of the 700 wide bar, that is 420.
    fill->SetFillAmount(0.6f);
    fill->color = {0.3f, 0.85f, 0.3f, 1.0f};
    auto* knob = Element(scene, "Button", hud, {0.5f, 0.0f}, {0.0f, 250.0f}, {240.0f, 240.0f})
                     ->gameObject()
                     .AddComponent<Image>();
    knob->sprite = "JoystickBase";
    knob->type = Image::Type::Filled;
    knob->SetFillAmount(0.75f);
    knob->color = {1.0f, 1.0f, 1.0f, 0.7f};
}
