#pragma once

#include <glm/glm.hpp>

/// The page's canvas (`#canvas`) with a WebGL2 context. Its CSS box fills the page (the page's
/// style does that); its drawing buffer follows that box at the device's pixel density, so that
/// a resize or a rotation gives a sharp picture of the new shape.
class WebCanvas {
public:
    WebCanvas() = default;
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    /// Makes the WebGL2 context current; logs and returns false when the browser has none.
    bool Open();

    /// Sizes the drawing buffer to the canvas's box times the pixel ratio; true when that changed.
    bool FollowPage();
    /// The drawing buffer in pixels.
    glm::ivec2 drawableSize() const { return drawable_; }
    /// The canvas's box in CSS pixels (what pointer events report).
    glm::dvec2 cssSize() const { return css_; }
    /// Whether the browser draws WebGL in software (SwiftShader, llvmpipe); known once open.
    bool softwareRasteriser() const { return software_; }

private:
    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    glm::ivec2 drawable_{0};
    glm::dvec2 css_{0.0};
    bool software_ = false;
};
