#include "platform/ui/TextFit.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

// The widths, as shares of the box, that a wrapped text tries for its lines: at full size first,
// then smaller, down to the legible limit.
constexpr float kWrapShares[] = {1.0f, 0.9f, 0.8f, TextFit::kLegibleScale};

float ScaleIn(glm::vec2 size, glm::vec2 box) {
    if (size.x <= 0.0f || size.y <= 0.0f) return 1.0f;
    return std::min({1.0f, box.x / size.x, box.y / size.y});
}

// `text`'s words laid greedily into lines no wider than `width`; its own line breaks stay.
std::string Wrap(const std::string& text, float width, const TextFit::Measure& measure) {
    std::string out;
    std::istringstream paragraphs(text);
    std::string paragraph;
    bool firstParagraph = true;
    while (std::getline(paragraphs, paragraph)) {
        if (!firstParagraph) out += '\n';
        firstParagraph = false;
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            const std::string longer = line.empty() ? word : line + ' ' + word;
            if (!line.empty() && measure(longer).x > width) {
                out += line + '\n';
                line = word;
            } else {
                line = longer;
            }
        }
        out += line;
    }
    return out;
}

}  // namespace

TextFit TextFit::Lay(const std::string& text, glm::vec2 box, const Measure& measure) {
    TextFit best;
    best.shown = text;
    best.size = measure(text);
    best.scale = ScaleIn(best.size, box);
    if (best.scale >= kLegibleScale || text.find(' ') == std::string::npos) {
        best.fits = best.scale >= kLegibleScale;
        best.size *= best.scale;
        return best;
    }
    for (float share : kWrapShares) {
        const std::string wrapped = Wrap(text, box.x / share, measure);
        const glm::vec2 size = measure(wrapped);
        const float scale = ScaleIn(size, box);
        if (scale > best.scale) {
            best.shown = wrapped;
            best.size = size;
            best.scale = scale;
        }
        if (best.scale >= kLegibleScale) break;
    }
    best.fits = best.scale >= kLegibleScale;
    best.size *= best.scale;
    return best;
}
