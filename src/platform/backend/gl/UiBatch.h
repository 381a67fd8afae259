#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>
#include <vector>
#include "platform/backend/gl/GlApi.h"

#include "platform/backend/gl/GlProgram.h"
#include "platform/backend/gl/IconAtlas.h"
#include "platform/backend/gl/TextCache.h"
#include "platform/backend/gl/ViewFrustum.h"
#include "platform/ui/TextFit.h"

class Canvas;
class GameObject;
class Image;
class Text;

/// The interface's images and texts gathered into one vertex batch, drawn in runs of one texture:
/// plain and filled images with rounded corners, icons, and texts from the text cache. World-space
/// canvases are drawn into the scene, depth-tested, and their rects out of view are skipped;
/// screen-space ones go over everything. Needs the window's GL context current.
class UiBatch {
public:
    UiBatch() = default;
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    /// Builds the shaders and buffers and opens the font; false (logged) when the shaders fail.
    bool Init();
    /// Starts a frame's counts.
    void BeginFrame();
    /// Empties the batch, for the next pass.
    void Clear();
    /// Adds the canvas's active graphics; a world-space canvas's rects outside `view` are skipped.
    void AddCanvas(const Canvas& canvas, uint64_t frame, const ViewFrustum& view);
    /// Draws the batch with `transform`, into the scene's depth when `depthTested`; the draw calls.
    int Draw(const glm::mat4& transform, bool depthTested);
    /// Frees the texts unused of late, every so many frames.
    void EndFrame(uint64_t frame);

    /// This frame's quads, and world-space rects skipped as out of view.
    int quads() const { return quads_; }
    int culled() const { return culled_; }

private:
    using Corners = ViewFrustum::Corners;
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 colour;
        // x < 0: textured; otherwise x is the corner radius as a fraction of the rect and yz where
        // the vertex lies in its rect (0 to 1), so a fill that cuts the rect keeps its corners.
        glm::vec3 shape;
    };
    struct Run {
        GLuint texture;
        GLint first;
        GLsizei count;
    };

    void Collect(const GameObject& object, const Canvas& canvas, uint64_t frame, const ViewFrustum& view);
    void AddImage(const Image& image, const Corners& corners);
    void AddText(const Text& text, const Corners& corners, bool worldSpace, uint64_t frame);
    /// How `shown` lies in a `box` for a label of `fontSize` drawn `pixels` high: kept until the
    /// label's text or rect changes.
    const TextFit& FitOf(const std::string& shown, int fontSize, glm::vec2 box, int pixels);
    void AddQuad(const Corners& corners, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 colour, float shape,
                 GLuint texture, bool flipV);
    void AddVertex(const Corners& corners, glm::vec2 uv, glm::vec2 textureUv, glm::vec4 colour, float shape);
    void EndRun(GLuint texture, GLsizei vertexCount);

    GlProgram program_;
    GLuint vao_ = 0, vertexBuffer_ = 0;
    GLuint white_ = 0;
    // Gathered each pass; the storage is kept so a warm frame allocates nothing here.
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    int quads_ = 0;
    int culled_ = 0;

    TextCache texts_;
    std::unordered_map<std::string, TextFit> fits_;
    IconAtlas icons_;  // after the texts: its font closes before SDL_ttf stops
};
