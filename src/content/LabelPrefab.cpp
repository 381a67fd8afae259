/*
 * Makes canvases that stand in the world, with a text, a fill or an icon on them. The three makers
 * all go through Canvas, which sets place, tilt and scale, and then add one component to the
 * object it returns. Sizes come in world units and are turned into pixels here.
 */
#include "content/LabelPrefab.h"

#include "content/Colours.h"
#include "content/Shapes.h"
#include "content/UiKit.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kUnitsPerPixel = 0.01f;
// The camera looks down at about this angle; labels lean back by it to face it.
constexpr float kCameraPitch = 55.0f;
}  // namespace

GameObject* LabelPrefab::Canvas(Scene& scene, std::string name, GameObject* parent, glm::vec3 localPosition,
                                glm::vec2 size, Facing facing) {
    GameObject* object = Shapes::Empty(scene, std::move(name), parent, localPosition);
    // A turn of 90 degrees about x lays the label flat on the ground.
    object->SetLocalEulerAngles({facing == Facing::Camera ? kCameraPitch : 90.0f, 0.0f, 0.0f});
    // Scale and size cancel out: a width of 2 units becomes 200 pixels, and 200 times 0.01 is 2
    // again. A scaled parent would still stretch the result.
    object->SetLocalScale(glm::vec3(kUnitsPerPixel));
    // The leading colons pick the component class; plain Canvas would name this method.
    auto* canvas = object->AddComponent<::Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    object->AddComponent<RectTransform>()->sizeDelta = size / kUnitsPerPixel;
    return object;
}

Text* LabelPrefab::WorldText(Scene& scene, std::string name, GameObject* parent, glm::vec3 localPosition,
                             std::string text, float height, Facing facing) {
    // A height of 0.5 gives a box of 2.0 by 0.625 units and a font size of 50. The box is not
    // fitted to the text.
    const glm::vec2 size{height * 4.0f, height * 1.25f};
    auto* label = Canvas(scene, std::move(name), parent, localPosition, size, facing)->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = static_cast<int>(height / kUnitsPerPixel);
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Colours::kWhite;
    label->raycastTarget = false;
    // Standing up in the scene, it has any ground behind it; lying on a pad, it has the pad.
    if (facing == Facing::Camera) UiKit::OverTheWorld(label);
    return label;
}

Image* LabelPrefab::WorldFill(Scene& scene, std::string name, GameObject* parent, glm::vec3 localPosition,
                              float diameter) {
    auto* fill = Canvas(scene, std::move(name), parent, localPosition, glm::vec2(diameter), Facing::Ground)
                     ->AddComponent<Image>();
    // Only a filled image is cut by its fill amount. It starts at 0, so nothing shows until the
    // amount is raised.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->SetFillAmount(0.0f);
    fill->color = Colours::kPadFill;
    fill->raycastTarget = false;
    return fill;
}

Image* LabelPrefab::WorldIcon(Scene& scene, std::string name, GameObject* parent, glm::vec3 localPosition,
                              std::string_view icon, float size, Facing facing, glm::vec4 colour) {
    auto* image = Canvas(scene, std::move(name), parent, localPosition, glm::vec2(size), facing)->AddComponent<Image>();
    image->sprite = IconSprite(icon);
    image->color = colour;
    image->raycastTarget = false;
    return image;
}

// Turns "coin" into "icon:coin". Sprites without this prefix, such as "ButtonPay", are named
// directly.
std::string LabelPrefab::IconSprite(std::string_view icon) { return "icon:" + std::string(icon); }
