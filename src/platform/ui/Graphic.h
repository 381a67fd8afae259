#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

class RectTransform;

/// Something drawn in an interface rect (an image or a text). While live it is known to the
/// engine's UiSystem, which draws it and hit-tests it against the pointer. Its rect is the
/// RectTransform on the same object; a graphic without one is never hit.
class Graphic : public Component {
public:
    /// Linear RGBA, each in [0, 1].
    glm::vec4 color{1.0f};
    /// Whether presses stop at this graphic (and go to the button or toggle it belongs to).
    bool raycastTarget = true;

    /// The RectTransform on this object, or nullptr. O(components).
    RectTransform* rectTransform() const;

protected:
    Graphic() = default;
    Graphic(const Graphic& other) = default;

    void OnEnable() override;
    void OnDisable() override;
};
