/*
 * Ties a Text label to the language service: Awake takes the key from the label and registers it,
 * UpdateText looks that key up again on each refresh, and destruction outside a quit deregisters
 * it.
 */
#include "frame/I18nElement.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "frame/I18nManager.h"
#include "frame/OVManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace Orvane::Playkit {

void I18nElement::Awake() {
    BaseManager::Awake();
    _text = GetComponent<Text>();
    if (!_text) {
        spdlog::error("Text component not found for translation");
    } else {
        usingRichText = _text->kind == TextKind::Rich;
        // Must come before UpdateText, which overwrites the label's text with the translation.
        _key = _text->text;
    }
    UpdateText();
    if (ovManager() && ovManager()->i18nManager) ovManager()->i18nManager->AddElement(this);
}

void I18nElement::UpdateText() {
    if (!_text || !ovManager() || !ovManager()->i18nManager) return;
    _text->text = ovManager()->i18nManager->GetString(_key);
}

void I18nElement::SetKey(std::string key) {
    _key = std::move(key);
    // Before Awake the text is the key that Awake will read.
    if (Text* text = GetComponent<Text>()) text->text = _key;
    // Before Awake this does nothing, as _text is still unset.
    UpdateText();
}

void I18nElement::OnDestroyNotQuitting() {
    if (ovManager() && ovManager()->i18nManager) ovManager()->i18nManager->DelElement(this);
}

}  // namespace Orvane::Playkit
