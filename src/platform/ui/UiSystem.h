#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"

class Canvas;
class Graphic;
class InputSystem;
class Selectable;

/// The engine's interface state: the live canvases and graphics, and what the primary pointer
/// pressed. Each frame, right after input, it hit-tests presses against screen-space graphics
/// and turns a press and release over the same button or toggle into a click. World-space
/// canvases hold labels and are never hit.
class UiSystem {
public:
    /// Reads this frame's pointer: a press picks the element under it, a release over the same
    /// element clicks it (listeners run after the hit test). A press and release within one frame
    /// are both read at the frame's pointer position.
    void ProcessPointer(const InputSystem& input);

    /// True when the last press landed on a raycast graphic (the game leaves such presses alone).
    bool IsPointerOverUi() const { return pointerOverUi_; }

    /// The topmost raycast graphic whose screen rect holds `pixels` (y up), or nullptr. Topmost:
    /// the higher canvas sorting order, then the later in the hierarchy (later siblings over
    /// earlier ones, children over their parents). Only live graphics on live screen-space
    /// canvases take part. O(graphics x depth).
    Graphic* Raycast(glm::vec2 pixels) const;

    /// The live canvases, in the order they went live (not drawing order). For the renderer.
    const std::vector<Ref<Canvas>>& canvases() const { return canvases_; }
    /// The live graphics, in the order they went live (not drawing order). For the renderer.
    const std::vector<Ref<Graphic>>& graphics() const { return graphics_; }

private:
    friend class Canvas;
    friend class Graphic;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddGraphic(Graphic& graphic);
    void RemoveGraphic(Graphic& graphic);
    /// The nearest live Selectable on the graphic's object or an ancestor.
    static Selectable* ReceiverOf(const Graphic& graphic);

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Graphic>> graphics_;
    Ref<Selectable> pressed_;
    bool pointerOverUi_ = false;
};
