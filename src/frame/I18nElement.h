#pragma once

#include <string>

#include "frame/BaseManager.h"

class Text;

namespace Orvane::Playkit {

/// A translated label: its text at creation is its key, and it shows the key's translation in
/// the current language from then on.
class I18nElement : public BaseManager {
public:
    /// Shows the translation of the key.
    void UpdateText();
    const std::string& key() const { return _key; }
    /// Shows the translation of another key from now on (a word that tells a state).
    void SetKey(std::string key);

protected:
    void Awake() override;
    void OnDestroyNotQuitting() override;

private:
    std::string _key;
    bool usingRichText = false;
    Ref<Text> _text;
};

}  // namespace Orvane::Playkit
