/*
 * Turns pointer presses and releases into clicks, using the registered graphics. Each press or
 * release runs a Raycast for the topmost graphic, and ReceiverOf climbs from it to the Selectable
 * that takes the press. `pressed_` carries that element from the press to the release, which may
 * be many frames later.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace {

// Where an object comes in drawing order: its scene (the persistent one first), then the sibling
// index of each object from its root down. A longer path that shares a prefix is a descendant,
// which draws over its ancestor, so plain lexicographic order is drawing order.
std::vector<int> DrawPath(const GameObject& object) {
    std::vector<int> path;
    for (const GameObject* at = &object; at; at = at->parent()) path.push_back(at->GetSiblingIndex());
    // Added last because the list is built from the object upwards and then reversed. Child 0 of
    // root 2 in an ordinary scene gives {1, 2, 0}, which sorts after its parent's {1, 2}.
    path.push_back(&object.scene() == &Engine::Current().scenes().persistent() ? 0 : 1);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

void UiSystem::ProcessPointer(const InputSystem& input) {
    const glm::vec2 at = input.pointerPosition();
    if (input.GetPointerDown()) {
        const Graphic* hit = Raycast(at);
        // Any hit graphic counts, even one with no Selectable, so a plain panel also reports the
        // pointer as over the interface.
        pointerOverUi_ = hit != nullptr;
        Selectable* receiver = hit ? ReceiverOf(*hit) : nullptr;
        pressed_ = receiver && receiver->interactable ? receiver : nullptr;
    }
    if (input.GetPointerUp()) {
        Selectable* pressed = pressed_.get();
        // Cleared before the early return and the click, so one press gives at most one click.
        pressed_.Reset();
        // The element may have been disabled or made non-interactable since the press.
        if (!pressed || !pressed->isActiveAndEnabled() || !pressed->interactable) return;
        const Graphic* hit = Raycast(at);
        // Receivers are compared, not graphics: pressing a button's icon and releasing on its
        // label still clicks.
        if (hit && ReceiverOf(*hit) == pressed) pressed->OnPointerClick();
    }
}

Graphic* UiSystem::Raycast(glm::vec2 pixels) const {
    Graphic* best = nullptr;
    int bestOrder = 0;
    std::vector<int> bestPath;
    for (const Ref<Graphic>& ref : graphics_) {
        Graphic* graphic = ref.get();
        if (!graphic || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
        const RectTransform* rect = graphic->rectTransform();
        const Canvas* canvas = rect ? rect->canvas() : nullptr;
        // World-space canvases must be dropped before GetScreenRect, which would log a misuse for
        // them.
        if (!canvas || !canvas->isActiveAndEnabled() || canvas->renderMode != RenderMode::ScreenSpace) continue;
        if (!rect->GetScreenRect().Contains(pixels)) continue;
        if (best && canvas->sortingOrder < bestOrder) continue;
        std::vector<int> path = DrawPath(graphic->gameObject());
        // Paths decide only between equal sorting orders. Graphics on the same object have equal
        // paths, and the one registered first stays on top.
        if (best && canvas->sortingOrder == bestOrder && path <= bestPath) continue;
        best = graphic;
        bestOrder = canvas->sortingOrder;
        bestPath = std::move(path);
    }
    return best;
}

void UiSystem::AddCanvas(Canvas& canvas) { canvases_.emplace_back(&canvas); }

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&canvas](const Ref<Canvas>& ref) { return ref.get() == &canvas; });
}

void UiSystem::AddGraphic(Graphic& graphic) { graphics_.emplace_back(&graphic); }

void UiSystem::RemoveGraphic(Graphic& graphic) {
    std::erase_if(graphics_, [&graphic](const Ref<Graphic>& ref) { return ref.get() == &graphic; });
}

// `interactable` is not checked here, so a non-interactable element takes the press instead of
// passing it to an ancestor; a disabled one is passed over.
Selectable* UiSystem::ReceiverOf(const Graphic& graphic) {
    for (const GameObject* object = &graphic.gameObject(); object; object = object->parent()) {
        for (int i = 0; i < object->componentCount(); ++i) {
            auto* selectable = dynamic_cast<Selectable*>(object->GetComponentAt(i));
            if (selectable && selectable->isActiveAndEnabled()) return selectable;
        }
    }
    return nullptr;
}
