#pragma once

#include "platform/core/Component.h"

/// An element the player can press (a button or a toggle). A press that lands on a raycast
/// graphic goes to the nearest live Selectable on that graphic's object or its ancestors.
class Selectable : public Component {
public:
    /// A non-interactable element still takes the presses that land on it, and does nothing.
    bool interactable = true;

protected:
    Selectable() = default;
    Selectable(const Selectable& other) = default;

    /// A press and a release both landed on this element. Called by the UiSystem.
    virtual void OnPointerClick() = 0;

private:
    friend class UiSystem;
};
