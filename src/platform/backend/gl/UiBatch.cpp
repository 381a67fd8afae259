/*
 * Walks the object trees of canvases and turns their images and texts into one list of triangles,
 * drawn with one shader. The adding methods all end in AddVertex, which places points within a
 * rect's corners, and EndRun, which joins neighbours of the same texture into one draw call.
 * Vertices stay in tree order, so later graphics cover earlier ones. A pass is Clear, AddCanvas
 * for its canvases, then Draw, which leaves the batch filled; Init must have succeeded first.
 */
#include "platform/backend/gl/UiBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/backend/gl/BufferOffset.h"
#include "platform/backend/gl/ShaderSources.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

constexpr size_t kFitsKept = 1024;

constexpr float kWorldTextPixels = 48.0f;  // raster size of labels in the scene
constexpr uint64_t kTextKeepFrames = 120;

// Matches case-sensitively anywhere in the name: BlueCircle gives 0.5, while Background, with a
// small r, gives 0.18. An empty name gives square corners.
float CornerRadiusOf(const std::string& sprite) {
    if (sprite.empty()) return 0.0f;
    for (const char* round : {"Circle", "Joystick", "Knob", "Round", "Dot", "Ring", "Coin", "Gem"}) {
        if (sprite.find(round) != std::string::npos) return 0.5f;
    }
    return 0.18f;  // buttons and panels: rounded corners
}

}  // namespace

UiBatch::~UiBatch() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &white_);
}

bool UiBatch::Init() {
    if (!program_.Build("interface", ShaderSources::kUiVertex, ShaderSources::kUiFragment)) return false;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), BufferOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), BufferOffset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), BufferOffset(offsetof(Vertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), BufferOffset(offsetof(Vertex, shape)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter needs mipmaps; with its single level the texture would be
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    texts_.Open();  // without a font the game still draws, only without texts
    return true;
}

void UiBatch::BeginFrame() {
    quads_ = 0;
    culled_ = 0;
    Clear();
}

// Leaves quads_ and culled_ alone, so they add up over the passes of a frame.
void UiBatch::Clear() {
    vertices_.clear();
    runs_.clear();
}

void UiBatch::EndFrame(uint64_t frame) {
    if (frame % kTextKeepFrames != 0) return;
    texts_.Evict(frame, kTextKeepFrames);
    // Counters that kept changing leave layouts behind; the ones still shown are laid again.
    if (fits_.size() > kFitsKept) fits_.clear();
}

void UiBatch::AddCanvas(const Canvas& canvas, uint64_t frame, const ViewFrustum& view) {
    const GameObject& root = canvas.gameObject();
    if (!root.activeInHierarchy()) return;
    Collect(root, canvas, frame, view);
}

void UiBatch::Collect(const GameObject& object, const Canvas& canvas, uint64_t frame, const ViewFrustum& view) {
    if (!object.activeInHierarchy()) return;
    // A canvas inside another is a root of its own and is drawn in its own turn.
    if (const Canvas* own = object.GetComponent<Canvas>(); own && own != &canvas) return;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect) {
        const bool worldSpace = canvas.renderMode == RenderMode::WorldSpace;
        Corners corners{};
        bool cornersKnown = false;
        for (int i = 0; i < object.componentCount(); ++i) {
            const auto* graphic = dynamic_cast<const Graphic*>(object.GetComponentAt(i));
            if (!graphic || !graphic->isActiveAndEnabled() || graphic->color.a <= 0.0f) continue;
            if (!cornersKnown) {
                corners = rect->GetWorldCorners();
                cornersKnown = true;
                // Labels of the other worlds are out of view most of the time; skip them early.
                if (worldSpace && !view.Visible(corners)) {
                    ++culled_;
                    // Leaves only the loop over this object's components: children are still
                    // visited below and tested by their own corners, as they may reach outside
                    // this rect.
                    break;
                }
            }
            if (const auto* image = dynamic_cast<const Image*>(graphic)) AddImage(*image, corners);
            if (const auto* text = dynamic_cast<const Text*>(graphic)) AddText(*text, corners, worldSpace, frame);
        }
    }
    for (int i = 0; i < object.childCount(); ++i) Collect(*object.GetChild(i), canvas, frame, view);
}

void UiBatch::AddImage(const Image& image, const Corners& corners) {
    // A sprite with an icon is drawn whole, without reading the fill; others become a plain shape.
    if (const GLuint icon = icons_.Get(image.sprite)) {
        AddQuad(corners, glm::vec2(0.0f), glm::vec2(1.0f), image.color, -1.0f, icon, true);
        return;
    }
    const float shape = CornerRadiusOf(image.sprite);
    const float fill = image.type == Image::Type::Filled ? image.fillAmount() : 1.0f;
    if (fill <= 0.0f) return;
    if (fill >= 1.0f || image.fillMethod != Image::FillMethod::Radial360) {
        // The quad starts at the rect's bottom-left, so a fill of 0.25 keeps the left quarter with
        // uvMax (0.25, 1), or the bottom quarter with (1, 0.25).
        const glm::vec2 uvMax = fill >= 1.0f                                        ? glm::vec2(1.0f)
                                : image.fillMethod == Image::FillMethod::Horizontal ? glm::vec2(fill, 1.0f)
                                                                                    : glm::vec2(1.0f, fill);
        AddQuad(corners, glm::vec2(0.0f), uvMax, image.color, shape, white_, false);
        return;
    }
    // A radial fill: a fan from the centre, clockwise from the top, reaching the rect's edge.
    constexpr int kSteps = 48;
    // A fill of 0.25 takes 12 triangles of 7.5 degrees; 0.3 rounds 14.4 up to 15 triangles of 7.2
    // degrees.
    const int steps = std::max(1, static_cast<int>(std::ceil(fill * kSteps)));
    // Stretches a ray from the centre until its longer component is 0.5, which puts it on the
    // border. With a fill of 0.25, step 0 gives (0.5, 1), step 6 the corner (1, 1) and step 12
    // gives (1, 0.5).
    const auto edge = [fill, steps](int step) {
        const float angle =
            glm::radians(90.0f) - fill * glm::two_pi<float>() * static_cast<float>(step) / static_cast<float>(steps);
        const glm::vec2 direction(std::cos(angle), std::sin(angle));
        return glm::vec2(0.5f) + direction * (0.5f / std::max(std::abs(direction.x), std::abs(direction.y)));
    };
    for (int step = 0; step < steps; ++step) {
        for (glm::vec2 uv : {glm::vec2(0.5f), edge(step), edge(step + 1)})
            AddVertex(corners, uv, uv, image.color, shape);
    }
    EndRun(white_, steps * 3);
}

void UiBatch::AddText(const Text& text, const Corners& corners, bool worldSpace, uint64_t frame) {
    const Rect rect = text.rectTransform() ? text.rectTransform()->rect() : Rect{};
    if (rect.width <= 0.0f || rect.height <= 0.0f || text.fontSize <= 0) return;
    // The bottom edge's length as placed, over its length in the rect's units: 400 over 200 gives
    // 2, so a font size of 30 asks for 60 pixels in screen space.
    const float pixelsPerUnit = glm::length(corners[3] - corners[0]) / rect.width;
    const float nominal = worldSpace ? kWorldTextPixels : static_cast<float>(text.fontSize) * pixelsPerUnit;
    const std::string plain = text.plainText();
    if (plain.empty()) return;
    const TextFit& fit = FitOf(plain, text.fontSize, {rect.width, rect.height}, TextCache::BucketSize(nominal));
    // Drawn at the size it is shown at, so a shrunk label stays sharp.
    const int pixels = TextCache::BucketSize(nominal * fit.scale);
    const TextCache::Entry* entry = texts_.Get(fit.shown, pixels, frame);
    if (!entry) return;
    // The text's box in the rect's own units, placed by its alignment.
    const glm::vec2 size =
        glm::vec2(entry->size) * (static_cast<float>(text.fontSize) * fit.scale / static_cast<float>(pixels));
    const int anchor = static_cast<int>(text.alignment);
    // Value 5, for example, is column 2 and row 1: right, middle.
    const int column = anchor % 3, row = anchor / 3;  // row 0 is the top
    // A text 30 wide centred in a rect of 100 starts at 35 and spans 0.35 to 0.65 of it.
    const float left = column == 0 ? 0.0f : column == 1 ? (rect.width - size.x) * 0.5f : rect.width - size.x;
    const float bottom = row == 0 ? rect.height - size.y : row == 1 ? (rect.height - size.y) * 0.5f : 0.0f;
    const glm::vec2 low(left / rect.width, bottom / rect.height);
    const glm::vec2 high((left + size.x) / rect.width, (bottom + size.y) / rect.height);
    if (text.outlineColor.a > 0.0f) {
        // The rim: the letters in the outline's colour, pushed out in eight directions beneath.
        const float width = text.outlineWidth * static_cast<float>(text.fontSize) * fit.scale;
        const glm::vec2 step(width / rect.width, width / rect.height);
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                if (dx == 0 && dy == 0) continue;
                // Diagonal copies move 0.7071 on each axis, which keeps them as far out as the
                // straight ones.
                const glm::vec2 shift = step * glm::vec2(dx, dy) * (dx != 0 && dy != 0 ? 0.7071f : 1.0f);
                AddQuad(corners, low + shift, high + shift, text.outlineColor, -1.0f, entry->texture, true);
            }
        }
    }
    // Added last to cover the rim's copies. It shares their texture, so an outlined label is nine
    // quads but adds at most one run.
    AddQuad(corners, low, high, text.color, -1.0f, entry->texture, true);
}

// The reference points into fits_ and survives later insertions, as unordered_map does not move
// its elements; it ends when EndFrame clears the map.
const TextFit& UiBatch::FitOf(const std::string& shown, int fontSize, glm::vec2 box, int pixels) {
    std::string key = shown;
    // Keeps the text apart from the numbers: without it, text A1 at size 20 and text A at size 120
    // would start alike.
    key += '\x1f';
    key += std::to_string(fontSize) + ' ' + std::to_string(pixels) + ' ' + std::to_string(std::lround(box.x)) + ' ' +
           std::to_string(std::lround(box.y));
    if (auto it = fits_.find(key); it != fits_.end()) return it->second;
    return fits_.emplace(std::move(key), texts_.Fit(shown, fontSize, box, pixels)).first->second;
}

// uvMin and uvMax say which part of the rect the quad covers. Outline copies may go past 0 and 1
// and so reach outside the rect.
void UiBatch::AddQuad(const Corners& corners, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 colour, float shape,
                      GLuint texture, bool flipV) {
    const glm::vec2 spots[6] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y},
                                {uvMin.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    for (glm::vec2 spot : spots) {
        // A texture's own coordinates run over the quad; a text texture's first row is its top.
        glm::vec2 textureUv((spot.x - uvMin.x) / std::max(uvMax.x - uvMin.x, 1e-6f),
                            (spot.y - uvMin.y) / std::max(uvMax.y - uvMin.y, 1e-6f));
        if (flipV) textureUv.y = 1.0f - textureUv.y;
        AddVertex(corners, spot, textureUv, colour, shape);
    }
    EndRun(texture, 6);
}

// Moves along the bottom and left edges from the bottom-left corner, so a rect turned in space
// works too. The top-right corner is not read.
void UiBatch::AddVertex(const Corners& corners, glm::vec2 uv, glm::vec2 textureUv, glm::vec4 colour, float shape) {
    // corners: bottom-left, top-left, top-right, bottom-right.
    const glm::vec3 position = corners[0] + (corners[3] - corners[0]) * uv.x + (corners[1] - corners[0]) * uv.y;
    vertices_.push_back({position, textureUv, colour, glm::vec3(shape, uv)});
}

// Call after pushing the vertices: the start is counted back from the end, so 6 new ones in a list
// of 18 start at 12.
void UiBatch::EndRun(GLuint texture, GLsizei vertexCount) {
    ++quads_;
    // Only the last run can grow. Joining an earlier one would change the painting order, so icon,
    // plain, same icon makes three runs.
    if (!runs_.empty() && runs_.back().texture == texture) {
        runs_.back().count += vertexCount;
        return;
    }
    runs_.push_back({texture, static_cast<GLint>(vertices_.size()) - vertexCount, vertexCount});
}

// Puts back only polygon offset and depth writes; blending stays on, culling off and the depth
// test as chosen here.
int UiBatch::Draw(const glm::mat4& transform, bool depthTested) {
    if (runs_.empty()) return 0;
    if (depthTested) {
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-2.0f, -2.0f);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // With depth writes on, a quad could reject a later one in the same plane, such as a label on
    // its panel.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own: 0.5 over an opaque 1 gives 0.5 + 0.5 = 1, where the colour's
    // factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniformMatrix4fv(program_.Uniform("uTransform"), 1, GL_FALSE, glm::value_ptr(transform));
    glUniform1i(program_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    for (const Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    return static_cast<int>(runs_.size());
}
