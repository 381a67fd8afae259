/*
 * Passes a pointer click on to the listeners of `onClick`.
 */
#include "platform/ui/Button.h"

void Button::OnPointerClick() { onClick.Invoke(); }
