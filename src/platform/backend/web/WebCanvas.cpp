#include "platform/backend/web/WebCanvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <spdlog/spdlog.h>
#include <cmath>

namespace {

constexpr const char* kCanvas = "#canvas";

// Whether the browser draws WebGL in software (SwiftShader, llvmpipe), asked of a context of a
// canvas of its own, since a canvas keeps the attributes of its first context.
bool SoftwareRasteriser() {
    return EM_ASM_INT({
               const gl = document.createElement('canvas').getContext('webgl2');
               const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
               const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
               return name.indexOf('SwiftShader') >= 0 || name.indexOf('llvmpipe') >= 0 ? 1 : 0;
           }) != 0;
}

}  // namespace

WebCanvas::~WebCanvas() {
    if (context_) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::Open() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;
    attributes.depth = true;
    // The browser smooths the edges (the renderer then draws straight in), but not on a software
    // rasteriser, where four samples a pixel cost more than they show: as the desktop chooses.
    software_ = SoftwareRasteriser();
    attributes.antialias = !software_;
    attributes.premultipliedAlpha = false;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context_ <= 0) {
        spdlog::error("this browser offers no WebGL2 ({})", context_);
        context_ = 0;
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    FollowPage();
    return true;
}

bool WebCanvas::FollowPage() {
    double width = 0.0, height = 0.0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    const double ratio = emscripten_get_device_pixel_ratio();
    const glm::ivec2 drawable{std::max(1, static_cast<int>(std::lround(width * ratio))),
                              std::max(1, static_cast<int>(std::lround(height * ratio)))};
    css_ = {width, height};
    if (drawable == drawable_) return false;
    drawable_ = drawable;
    emscripten_set_canvas_element_size(kCanvas, drawable.x, drawable.y);
    return true;
}
