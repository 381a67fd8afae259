/*
 * Builds interface elements in layers: a bare rectangle first, then an image or a text on it, then
 * buttons and switches composed from those. Each helper passes its placement down to the one that
 * creates the object and returns the component it added, so callers can go on setting it up.
 */
#include "content/UiKit.h"

#include "content/Colours.h"
#include "frame/I18nElement.h"
#include "frame/SwitchLook.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// The size is added to the span between the anchors. In a parent 1000 wide, Stretch with size 0
// gives 1000, while Centre with size 460 gives 460.
GameObject* UiKit::Element(Scene& scene, std::string name, GameObject* parent, const Place& place) {
    GameObject* object = scene.CreateObject(std::move(name), parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = place.anchorMin;
    rect->anchorMax = place.anchorMax;
    rect->anchoredPosition = place.position;
    rect->sizeDelta = place.size;
    return object;
}

Image* UiKit::Picture(Scene& scene, std::string name, GameObject* parent, const Place& place, glm::vec4 colour,
                      std::string sprite) {
    auto* image = Element(scene, std::move(name), parent, place)->AddComponent<Image>();
    image->color = colour;
    image->sprite = std::move(sprite);
    return image;
}

Text* UiKit::Label(Scene& scene, std::string name, GameObject* parent, const Place& place, std::string text,
                   int fontSize, TextAnchor alignment) {
    auto* label = Element(scene, std::move(name), parent, place)->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = glm::vec4(1.0f);
    // Lets a press on the text reach the button beneath it.
    label->raycastTarget = false;
    return label;
}

Text* UiKit::Translated(Text* label) {
    label->gameObject().AddComponent<Orvane::Playkit::I18nElement>();
    return label;
}

Text* UiKit::OverTheWorld(Text* label) {
    label->outlineColor = Colours::kPlate;
    return label;
}

// Button and image share one object, so the picture's rectangle is also the area to press.
Button* UiKit::PushButton(Scene& scene, std::string name, GameObject* parent, const Place& place, glm::vec4 colour,
                          std::string sprite) {
    Image* image = Picture(scene, std::move(name), parent, place, colour, std::move(sprite));
    return image->gameObject().AddComponent<Button>();
}

// The knob and label are measured from `place.size` alone, so the placement needs a real size, as
// Centre gives; Stretch would make both zero.
Orvane::Playkit::SwitchLook* UiKit::SwitchTrack(Scene& scene, std::string name, GameObject* parent,
                                                const Place& place) {
    using Orvane::Playkit::SwitchLook;
    Image* track = Picture(scene, std::move(name), parent, place, SwitchLook::kOffColour, "Button");
    GameObject& object = track->gameObject();
    // The knob is a circle a little smaller than the track's height, travelling to either end; the
    // label fills the rest of the track beside it.
    const glm::vec2 size = place.size;
    // For a 200 by 100 track the knob is 80 across, leaving a margin of 10 above and below.
    const float knobSize = size.y * 0.8f;
    Image* knob = Picture(scene, "Knob", &object, Centre({}, {knobSize, knobSize}), Colours::kWhite, "Circle");
    // The same track leaves 200 - (100 + 80) / 2 = 110 for the label.
    const float labelWidth = size.x - (size.y + knobSize) * 0.5f;
    Text* state =
        Label(scene, "State", &object, Centre({}, {labelWidth, size.y}), "OFF", static_cast<int>(size.y * 0.36f));
    auto* look = object.AddComponent<SwitchLook>();
    look->track = track;
    look->knob = knob->rectTransform();
    look->state = state;
    // Here 50: the knob's outer edge then stops at 90 of the half width 100, the same margin of
    // 10.
    look->knobTravel = (size.x - size.y) * 0.5f;
    // Here 45: shifted away from the knob, the 110 wide label runs from the knob's inner edge to
    // the track's end.
    look->labelShift = (size.y + knobSize) * 0.25f;
    // Comes after the parts and distances are set, so the first look is drawn from complete
    // values.
    look->Show(false);
    return look;
}
