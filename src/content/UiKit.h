#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/ui/Text.h"

class Button;
class GameObject;
namespace Orvane::Playkit {
class SwitchLook;
}
class Image;
class Scene;

/// Helpers for the interface: elements laid out in their parent rect (reference pixels on the HUD).
class UiKit {
public:
    /// Anchors and placement of an element in its parent rect.
    struct Place {
        glm::vec2 anchorMin{0.5f};
        glm::vec2 anchorMax{0.5f};
        glm::vec2 position{0.0f};  // of the pivot, from the anchor point
        glm::vec2 size{100.0f};    // added to the span between the anchors
    };

    /// A centred element of `size` at `position` from its parent's centre.
    static Place Centre(glm::vec2 position, glm::vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }
    /// An element that covers its parent.
    static Place Stretch() { return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}}; }

    /// An object with a RectTransform.
    static GameObject* Element(Scene& scene, std::string name, GameObject* parent, const Place& place);
    /// An element with a plain or sprite image.
    static Image* Picture(Scene& scene, std::string name, GameObject* parent, const Place& place, glm::vec4 colour,
                          std::string sprite = {});
    /// An element with a text label.
    static Text* Label(Scene& scene, std::string name, GameObject* parent, const Place& place, std::string text,
                       int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter);
    /// Makes `label` show its text (a key of the language tables) in the player's language.
    static Text* Translated(Text* label);
    /// Gives `label`, which stands over the world, a dark rim so that it reads on any ground.
    static Text* OverTheWorld(Text* label);
    /// An element with an image and a button on it.
    static Button* PushButton(Scene& scene, std::string name, GameObject* parent, const Place& place, glm::vec4 colour,
                              std::string sprite = {});
    /// The track of an on/off switch with its knob and its "ON"/"OFF" label, shown off.
    static Orvane::Playkit::SwitchLook* SwitchTrack(Scene& scene, std::string name, GameObject* parent,
                                                    const Place& place);
};
