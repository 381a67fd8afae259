#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

/// Calls its listeners when clicked: pressed and released on the primary pointer, both over it.
class Button final : public Selectable {
public:
    Button() = default;
    /// A copy starts without listeners: they were added at run time and still call what they
    /// captured, which belongs to the original.
    Button(const Button& other) : Selectable(other) {}

    UiEvent<> onClick;

protected:
    void OnPointerClick() override;
};
