/*
 * Works out element rects on demand from the parent chain and keeps no cached layout. ContextOf
 * finds the canvas and its scale, then Place recurses up to the root and combines offsets and
 * scales on the way back, giving a Placement in canvas units. The public queries turn that into
 * screen pixels or world points. SetScreenPosition runs the same mapping backwards to solve for
 * `anchoredPosition`, so a change to the forward steps must be mirrored there.
 */
#include "platform/ui/RectTransform.h"

#include <spdlog/spdlog.h>

#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Misuse.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"

namespace {

// The canvas an element is laid out in, and how canvas units meet the screen.
struct CanvasContext {
    // Null when the element has no canvas; `screenSpace` then stays true, which keeps PlaceRoot
    // from dereferencing it.
    const GameObject* canvasObject = nullptr;
    bool screenSpace = true;
    glm::vec2 screen{0.0f};
    float scaleFactor = 1.0f;
};

// An element's own rect (around its pivot) and the map from its own units to canvas units:
// canvasPoint = offset + scale * ownPoint. Canvas units have their origin at the canvas pivot.
struct Placement {
    Rect local;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};

    glm::vec2 ToCanvas(glm::vec2 own) const { return offset + scale * own; }
};

CanvasContext ContextOf(const RectTransform& element) {
    CanvasContext context;
    const InputSystem& input = Engine::Current().input();
    context.screen = glm::vec2(static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight()));
    if (const Canvas* canvas = element.canvas()) {
        context.canvasObject = &canvas->gameObject();
        context.screenSpace = canvas->renderMode == RenderMode::ScreenSpace;
        context.scaleFactor = canvas->scaleFactor();
    } else {
        context.scaleFactor = Canvas::ScaleFactorFor(
            context.screen, {Canvas::kReferenceWidth, Canvas::kReferenceHeight}, Canvas::kDefaultMatch);
    }
    return context;
}

Placement PlaceRoot(const CanvasContext& context) {
    Placement root;
    if (context.screenSpace) {
        // Dividing by the factor gives the canvas size in canvas units: a 2160 x 3840 screen at
        // factor 2 becomes 1080 x 1920, spanning (-540, -960) to (540, 960).
        const glm::vec2 size = context.screen / context.scaleFactor;
        root.local = Rect::FromCorners(-0.5f * size, 0.5f * size);
    } else if (const auto* own = context.canvasObject->GetComponent<RectTransform>()) {
        // The pivot is the origin: a `sizeDelta` of (4, 2) with pivot (0.5, 0) spans (-2, 0) to
        // (2, 2). Without a RectTransform the rect stays empty at the origin.
        root.local = Rect::FromCorners(-own->pivot * own->sizeDelta, (1.0f - own->pivot) * own->sizeDelta);
    }
    return root;
}

// Canvas units to screen pixels: the screen-space canvas rect is centred on the screen.
glm::vec2 CanvasToScreen(glm::vec2 point, const CanvasContext& context) {
    return point * context.scaleFactor + 0.5f * context.screen;
}

// Exact inverse of CanvasToScreen; the two must change together.
glm::vec2 ScreenToCanvas(glm::vec2 pixels, const CanvasContext& context) {
    return (pixels - 0.5f * context.screen) / context.scaleFactor;
}

Placement Place(const RectTransform& element, const CanvasContext& context);

// Finds the rect the object is laid out in. Place and this function call each other, one step up
// per RectTransform, until the canvas object or the top of the hierarchy ends the recursion.
Placement PlaceParentOf(const GameObject& object, const CanvasContext& context) {
    for (const GameObject* above = object.parent(); above; above = above->parent()) {
        if (above == context.canvasObject) return PlaceRoot(context);
        if (const auto* rect = above->GetComponent<RectTransform>()) return Place(*rect, context);
    }
    // Reached only when no canvas lies above, so the element hangs from the default screen-space
    // root.
    return PlaceRoot(context);
}

// The anchor point in the parent rect, with the local-position offset, before anchoredPosition.
glm::vec2 AnchorPoint(const RectTransform& element, const Rect& parent) {
    // With anchors 0 and 1 and pivot 0.25, the anchor is a quarter of the way across the parent;
    // when both anchors are equal the pivot has no effect here.
    const glm::vec2 anchor = glm::mix(element.anchorMin, element.anchorMax, element.pivot);
    return parent.min() + parent.size() * anchor + glm::vec2(element.gameObject().localPosition());
}

// The element's rect around its pivot, given its parent's rect.
Rect OwnRect(const RectTransform& element, const Rect& parent) {
    // Anchors 0 and 1 in a parent 1080 wide with `sizeDelta.x` of -40 give a width of 1040; equal
    // anchors leave `sizeDelta` alone as the size.
    const glm::vec2 size = parent.size() * (element.anchorMax - element.anchorMin) + element.sizeDelta;
    // A negative size still gives a valid rect, because FromCorners sorts the corners: -20 with
    // pivot 0.5 spans -10 to 10.
    return Rect::FromCorners(-element.pivot * size, (1.0f - element.pivot) * size);
}

Placement Place(const RectTransform& element, const CanvasContext& context) {
    // The canvas object's own anchors and position must not shift the root rect.
    if (&element.gameObject() == context.canvasObject) return PlaceRoot(context);
    const Placement parent = PlaceParentOf(element.gameObject(), context);
    const glm::vec2 pivotInParent = AnchorPoint(element, parent.local) + element.anchoredPosition;
    Placement placed;
    placed.local = OwnRect(element, parent.local);
    // The element's own scale is left out here, so scaling it leaves its pivot in place. A parent
    // at offset 100 with scale 2 puts a pivot at 30 on canvas coordinate 160.
    placed.offset = parent.ToCanvas(pivotInParent);
    placed.scale = parent.scale * glm::vec2(element.gameObject().localScale());
    return placed;
}

}  // namespace

Canvas* RectTransform::canvas() const {
    for (const GameObject* object = &gameObject(); object; object = object->parent()) {
        if (auto* found = object->GetComponent<Canvas>()) return found;
    }
    return nullptr;
}

Rect RectTransform::rect() const { return Place(*this, ContextOf(*this)).local; }

Rect RectTransform::GetScreenRect() const {
    const CanvasContext context = ContextOf(*this);
    if (!context.screenSpace) {
        HOLDOUT_MISUSE("'{}' is on a world-space canvas and has no screen rect", gameObject().name());
        return {};
    }
    const Placement placed = Place(*this, context);
    // Under a negative scale the mapped corners swap sides; FromCorners puts them back in order.
    return Rect::FromCorners(CanvasToScreen(placed.ToCanvas(placed.local.min()), context),
                             CanvasToScreen(placed.ToCanvas(placed.local.max()), context));
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const CanvasContext context = ContextOf(*this);
    const Placement placed = Place(*this, context);
    const Rect& own = placed.local;
    const std::array<glm::vec2, 4> corners = {own.min(), glm::vec2(own.x, own.y + own.height), own.max(),
                                              glm::vec2(own.x + own.width, own.y)};
    std::array<glm::vec3, 4> out;
    for (size_t i = 0; i < corners.size(); ++i) {
        const glm::vec2 onCanvas = placed.ToCanvas(corners[i]);
        // The canvas is the plane z = 0 of its object, whose transform carries the point into the
        // world.
        out[i] = context.screenSpace ? glm::vec3(CanvasToScreen(onCanvas, context), 0.0f)
                                     : context.canvasObject->TransformPoint(glm::vec3(onCanvas, 0.0f));
    }
    return out;
}

glm::vec2 RectTransform::screenPosition() const {
    const CanvasContext context = ContextOf(*this);
    // The pivot is the origin of the element's own units, so its canvas position is simply the
    // offset.
    return CanvasToScreen(Place(*this, context).offset, context);
}

void RectTransform::SetScreenPosition(glm::vec2 pixels) {
    const CanvasContext context = ContextOf(*this);
    // The canvas object is refused because its placement ignores `anchoredPosition`, so writing it
    // would move nothing.
    if (!context.screenSpace || &gameObject() == context.canvasObject) {
        HOLDOUT_MISUSE("'{}' cannot be placed on the screen", gameObject().name());
        return;
    }
    const Placement parent = PlaceParentOf(gameObject(), context);
    // The parent scale is the product of all the scales above, so a zero on any of those rects
    // would make the division below fail.
    if (parent.scale.x == 0.0f || parent.scale.y == 0.0f) {
        spdlog::warn("'{}' sits under a rect scaled to zero and cannot be placed", gameObject().name());
        return;
    }
    // Undoes Place step by step. On a 1080 x 1920 screen at factor 1, pixel (640, 960) is canvas
    // point (100, 0); under a centred parent with scale 2 that is (50, 0), which becomes
    // `anchoredPosition` for centred anchors and no local position.
    const glm::vec2 pivotInParent = (ScreenToCanvas(pixels, context) - parent.offset) / parent.scale;
    anchoredPosition = pivotInParent - AnchorPoint(*this, parent.local);
}
