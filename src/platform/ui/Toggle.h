#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

/// An on/off switch; a click flips it.
class Toggle final : public Selectable {
public:
    Toggle() = default;
    /// A copy keeps the state and starts without listeners (see `Button`).
    Toggle(const Toggle& other) : Selectable(other), isOn_(other.isOn_) {}

    /// Off until set or clicked.
    bool isOn() const { return isOn_; }
    /// Sets the state; listeners hear the new value when it changed and `notify` is set.
    void SetIsOn(bool value, bool notify = true);

    UiEvent<bool> onValueChanged;

protected:
    void OnPointerClick() override;

private:
    bool isOn_ = false;
};
