/*
 * Builds interface widgets in layers: Element creates the object and its rect, Picture and Label
 * each add one graphic to such an object, and PushButton adds a Button to a picture. A widget is
 * therefore a single object, and nesting comes only from the parent passed in.
 */
#include "content/UiKit.h"

#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

GameObject* UiKit::Element(Scene& scene, std::string name, GameObject* parent, const Place& place) {
    GameObject* object = scene.CreateObject(std::move(name), parent);
    auto* rect = object->AddComponent<RectTransform>();
    // In a parent 1000 wide, Stretch spans 1000 and adds 0, while Centre spans 0 and adds its own
    // size, such as 460.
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
    // Keeps a caption stretched over a button from taking the pointer hits meant for the button's
    // image.
    label->raycastTarget = false;
    return label;
}

Button* UiKit::PushButton(Scene& scene, std::string name, GameObject* parent, const Place& place, glm::vec4 colour,
                          std::string sprite) {
    Image* image = Picture(scene, std::move(name), parent, place, colour, std::move(sprite));
    return image->gameObject().AddComponent<Button>();
}
