/*
 * Clicks go through SetIsOn, so they notify listeners as a direct change does.
 */
#include "platform/ui/Toggle.h"

void Toggle::SetIsOn(bool value, bool notify) {
    if (isOn_ == value) return;
    // Stored before the listeners run, so they read the new state from isOn().
    isOn_ = value;
    if (notify) onValueChanged.Invoke(value);
}

void Toggle::OnPointerClick() { SetIsOn(!isOn_); }
