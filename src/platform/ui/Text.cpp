#include "platform/ui/Text.h"

#include <array>
#include <string_view>

namespace {

// The length of the rich-text tag at the start of `rest` ("<b>", "</color>", "<size=40>"), or 0
// when `rest` does not start with a tag we read.
size_t TagLength(std::string_view rest) {
    const size_t close = rest.find('>');
    if (rest.empty() || rest[0] != '<' || close == std::string_view::npos) return 0;
    std::string_view body = rest.substr(1, close - 1);
    const bool closing = !body.empty() && body[0] == '/';
    if (closing) body.remove_prefix(1);
    const size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    const bool hasValue = equals != std::string_view::npos;

    struct Tag {
        std::string_view name;
        bool takesValue;
    };
    constexpr std::array<Tag, 4> kTags = {{{"b", false}, {"i", false}, {"color", true}, {"size", true}}};
    for (const Tag& tag : kTags) {
        if (name != tag.name) continue;
        // Closing tags never carry a value; opening ones carry one exactly when the tag takes it.
        const bool valid = closing ? !hasValue : hasValue == tag.takesValue;
        return valid ? close + 1 : 0;
    }
    return 0;
}

}  // namespace

std::string Text::plainText() const {
    if (kind == TextKind::Plain) return text;
    std::string shown;
    shown.reserve(text.size());
    const std::string_view all = text;
    for (size_t i = 0; i < all.size();) {
        if (const size_t tag = TagLength(all.substr(i))) {
            i += tag;
        } else {
            shown.push_back(all[i]);
            ++i;
        }
    }
    return shown;
}
