#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "platform/input/InputBackend.h"
#include "platform/input/KeyCode.h"

class WebCanvas;

/// The page's input through emscripten's HTML5 events: fingers on the canvas (every finger is
/// reported; the engine's multi-touch switch decides which count), the mouse's main button and
/// the keys. The page neither scrolls nor zooms under a finger: every touch event is consumed.
/// The first finger lifted asks for full screen and wakes the sound, since browsers allow both
/// only in answer to a gesture. Positions become drawing-buffer pixels with y measured up.
class WebInput final : public InputBackend {
public:
    /// `canvas` must outlive this backend. Starts listening at once.
    explicit WebInput(WebCanvas& canvas);
    ~WebInput() override;
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    void Poll(InputFrame& frame) override;

    /// Keeps the sound's audio context suspended until the first gesture, as a phone's browser
    /// does anyway, so that every browser starts the sound at the same moment. After the sound
    /// device is open.
    static void HoldSoundUntilGesture();

    /// The game's key for a DOM `KeyboardEvent.key`, or KeyCode::None for keys the game does not read.
    static KeyCode TranslateKey(std::string_view key);
    /// A point of the canvas's CSS box (y down) in drawing-buffer pixels, y up.
    static glm::vec2 CssToPixels(glm::dvec2 css, glm::dvec2 box, glm::ivec2 drawable);

    // The HTML5 callbacks' bodies; public only for the callbacks.
    void OnTouch(int eventType, const void* event);
    void OnMouse(int eventType, const void* event);
    void OnKey(int eventType, const void* event);

private:
    void FirstGesture();

    WebCanvas& canvas_;
    InputFrame pending_;
    glm::ivec2 reportedSize_{0};
    bool mouseDown_ = false;
    bool gestured_ = false;
};
