/*
 * Draws an on/off switch from one kept state. Show stores the state and sets colour, knob and
 * label from it; OnEnable and the language listener call it again with the stored state to
 * translate the label anew.
 */
#include "frame/SwitchLook.h"

#include "frame/I18nManager.h"
#include "frame/OVManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orvane::Playkit {

// Shown afresh each time it comes on screen, and at every change of language while it is there.
void SwitchLook::OnEnable() {
    Show(on_);
    // Registers once, however often the object is enabled; with no language service yet, the next
    // enable tries again.
    if (!listening_ && OVManager::instance && OVManager::instance->i18nManager) {
        listening_ = true;
        const Ref<SwitchLook> self(this);
        OVManager::instance->i18nManager->onChange.AddListener([self] {
            if (self) self->Show(self->on_);
        });
    }
}

void SwitchLook::Show(bool on) {
    on_ = on;
    if (track) track->color = on ? kOnColour : kOffColour;
    const float side = on ? 1.0f : -1.0f;
    if (knob) knob->anchoredPosition.x = side * knobTravel;
    if (state) {
        state->rectTransform()->anchoredPosition.x = -side * labelShift;
        const char* key = on ? kOnText : kOffText;
        I18nManager* i18n = OVManager::instance ? OVManager::instance->i18nManager.get() : nullptr;
        state->text = i18n ? i18n->GetString(key) : key;
    }
}

}  // namespace Orvane::Playkit
