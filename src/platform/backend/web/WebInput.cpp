/*
 * Gathers the browser's touch, mouse and key events as they arrive and hands them to the engine in
 * one batch a frame. The free callbacks get the WebInput back from their user pointer and pass the
 * event to its On... method, which translates it and appends it to `pending_`. Poll then moves
 * that batch into the frame and brings the canvas size up to date. Positions are converted when
 * the event arrives, with the canvas sizes known at that moment. Lifting a finger, the mouse
 * button or a known key also leads to FirstGesture, which acts once.
 */
#include "platform/backend/web/WebInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <string>

#include "platform/backend/web/WebCanvas.h"

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr int kMainButton = 0;

// A touch's identifier is the browser's; the engine's finger ids only need to be distinct among
// the fingers down at once.
int FingerId(long identifier) { return static_cast<int>(identifier & 0x7fffffff); }

EM_BOOL OnTouchEvent(int eventType, const EmscriptenTouchEvent* event, void* input) {
    static_cast<WebInput*>(input)->OnTouch(eventType, event);
    return EM_TRUE;  // consumed: no scrolling, no zoom, no mouse events made up from the finger
}

EM_BOOL OnMouseEvent(int eventType, const EmscriptenMouseEvent* event, void* input) {
    static_cast<WebInput*>(input)->OnMouse(eventType, event);
    return EM_TRUE;
}

EM_BOOL OnKeyEvent(int eventType, const EmscriptenKeyboardEvent* event, void* input) {
    static_cast<WebInput*>(input)->OnKey(eventType, event);
    // Keys the game reads do not scroll the page; the others (reload, developer tools) still work.
    return WebInput::TranslateKey(event->key) != KeyCode::None;
}

}  // namespace

// The callbacks keep `this` as their user pointer, so the object must stay at one address while
// they are registered.
WebInput::WebInput(WebCanvas& canvas) : canvas_(canvas) {
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouseEvent);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouseEvent);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, OnMouseEvent);
    // Keys are heard on the window because a canvas gets key events only while it has the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyEvent);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKeyEvent);
}

// Removes every listener set through emscripten's HTML5 interface, not just those of this object,
// so that none keeps a pointer to it.
WebInput::~WebInput() { emscripten_html5_remove_all_event_listeners(); }

void WebInput::Poll(InputFrame& frame) {
    // The swaps leave the frame's old lists in `pending_`, so the Clear below must follow or they
    // would come back at the next Poll.
    frame.pointer.swap(pending_.pointer);
    frame.touches.swap(pending_.touches);
    frame.keys.swap(pending_.keys);
    pending_.Clear();
    canvas_.FollowPage();
    // Compared with the size last reported, not with FollowPage's answer, since a call made
    // elsewhere may already have taken up the change. It starts at zero and the canvas is at least
    // 1 by 1 after FollowPage, so the first Poll reports a size.
    if (canvas_.drawableSize() != reportedSize_) {
        reportedSize_ = canvas_.drawableSize();
        frame.screenSize = reportedSize_;
    }
}

void WebInput::HoldSoundUntilGesture() {
    EM_ASM({
        if (typeof AL != 'undefined' && AL.currentCtx) AL.currentCtx.audioCtx.suspend();
    });
}

void WebInput::OnTouch(int eventType, const void* data) {
    const auto* event = static_cast<const EmscriptenTouchEvent*>(data);
    const TouchPhase phase = eventType == EMSCRIPTEN_EVENT_TOUCHSTART  ? TouchPhase::Began
                             : eventType == EMSCRIPTEN_EVENT_TOUCHMOVE ? TouchPhase::Moved
                             : eventType == EMSCRIPTEN_EVENT_TOUCHEND  ? TouchPhase::Ended
                                                                       : TouchPhase::Canceled;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // The list also holds fingers that did nothing. With two fingers down and one lifted, only
        // the lifted one may be reported as Ended.
        if (!point.isChanged) continue;
        pending_.touches.push_back(
            {FingerId(point.identifier), phase,
             CssToPixels({static_cast<double>(point.targetX), static_cast<double>(point.targetY)}, canvas_.cssSize(),
                         canvas_.drawableSize())});
    }
    // Only a lifted finger counts, since browsers do not take the start of a touch as a gesture
    // that allows full screen; a cancelled touch does not count either.
    if (eventType == EMSCRIPTEN_EVENT_TOUCHEND) FirstGesture();
}

void WebInput::OnMouse(int eventType, const void* data) {
    const auto* event = static_cast<const EmscriptenMouseEvent*>(data);
    using Pointer = InputFrame::PointerAction;
    const glm::vec2 at = CssToPixels({static_cast<double>(event->targetX), static_cast<double>(event->targetY)},
                                     canvas_.cssSize(), canvas_.drawableSize());
    if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == kMainButton) {
        // Remembered so that a release is reported only after a press seen here, not when the
        // button went down elsewhere and the pointer was then dragged in.
        mouseDown_ = true;
        pending_.pointer.push_back({Pointer::Press, at});
    } else if (eventType == EMSCRIPTEN_EVENT_MOUSEUP && event->button == kMainButton && mouseDown_) {
        mouseDown_ = false;
        pending_.pointer.push_back({Pointer::Release, at});
        FirstGesture();
    } else if (eventType == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        pending_.pointer.push_back({Pointer::Move, at});
    }
}

void WebInput::OnKey(int eventType, const void* data) {
    const auto* event = static_cast<const EmscriptenKeyboardEvent*>(data);
    // A held key repeats its keydown; dropping the repeats leaves one press and one release.
    if (event->repeat) return;
    const KeyCode key = TranslateKey(event->key);
    if (key == KeyCode::None) return;
    pending_.keys.push_back({key, eventType == EMSCRIPTEN_EVENT_KEYDOWN});
    if (eventType == EMSCRIPTEN_EVENT_KEYUP) FirstGesture();
}

void WebInput::FirstGesture() {
    if (gestured_) return;
    // Set before the attempt, so a refused full screen is not asked for again at the next gesture.
    gestured_ = true;
    // Inside the gesture's own event handler, where the browser allows both. The page asks for
    // no full screen when it runs as an installed app that already fills the screen.
    EM_ASM({
        if (typeof AL != 'undefined' && AL.currentCtx) AL.currentCtx.audioCtx.resume();
        const root = document.documentElement;
        if (!document.fullscreenElement && root.requestFullscreen &&
            !window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches) {
            // A refusal rejects the promise; the empty handler keeps it from surfacing as an
            // unhandled error.
            root.requestFullscreen({navigationUI : 'hide'}).catch(function(){});
        }
    });
}

KeyCode WebInput::TranslateKey(std::string_view key) {
    if (key.size() == 1) {
        const char c = key[0];
        // Relies on KeyCode listing A to Z, and Alpha0 to the digit nine, without gaps: 'c'
        // becomes A + 2. Both cases give the same key, so Shift and Caps Lock make no difference.
        if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
        if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
        if (c == ' ') return KeyCode::Space;
    }
    struct Named {
        std::string_view name;
        KeyCode key;
    };
    constexpr Named kNamed[] = {{"Escape", KeyCode::Escape},       {"Enter", KeyCode::Return},
                                {"ArrowUp", KeyCode::UpArrow},     {"ArrowDown", KeyCode::DownArrow},
                                {"ArrowLeft", KeyCode::LeftArrow}, {"ArrowRight", KeyCode::RightArrow}};
    for (const Named& named : kNamed) {
        if (named.name == key) return named.key;
    }
    // Other single characters and longer names end here, and the browser keeps its own handling of
    // them.
    return KeyCode::None;
}

glm::vec2 WebInput::CssToPixels(glm::dvec2 css, glm::dvec2 box, glm::ivec2 drawable) {
    // A box without area would divide by zero; the point is then returned unscaled, with y still
    // down.
    if (box.x <= 0.0 || box.y <= 0.0) return glm::vec2(css);
    const glm::dvec2 scale = glm::dvec2(drawable) / box;
    // In a 400 by 800 box with an 800 by 1600 buffer, the point (100, 200) becomes (200, 1200).
    return {static_cast<float>(css.x * scale.x), static_cast<float>(drawable.y - css.y * scale.y)};
}
