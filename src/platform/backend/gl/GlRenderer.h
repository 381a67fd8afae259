#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>
#include "platform/backend/gl/GlApi.h"

#include "platform/backend/gl/GlProgram.h"
#include "platform/backend/gl/GroundTextures.h"
#include "platform/backend/gl/ParticleLook.h"
#include "platform/backend/gl/PrimitiveMesh.h"
#include "platform/backend/gl/RenderStats.h"
#include "platform/backend/gl/UiBatch.h"
#include "platform/backend/gl/UnrolledDraw.h"
#include "platform/backend/gl/ViewFrustum.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/PrimitiveType.h"

class Canvas;
class GameObject;
class RigPose;

/// Draws the engine's scene with OpenGL 3.3 core: every MeshRenderer as its built-in shape in its
/// "_BaseColor", lit by one sun, with a soft shadow under each animated character and each
/// BlobShadow, the ground's textures on level surfaces, and distance fog; characters posed
/// from their animators; particle effects as billboards; world-space labels and pictograms; then
/// the screen-space interface on top. The scene is multisampled into a target of its own unless
/// the GL is a software rasteriser. Shapes are drawn instanced, one draw per shape, cut and pass,
/// however many pickups or bullets there are; round shapes small on screen take a coarser cut that
/// looks the same, shapes under a pixel across are left out; a subtree with RenderBounds out of view is skipped whole.
/// Needs the window's GL context current.
class GlRenderer final : public FrameRenderer {
public:
    /// What the frame is cleared to, where nothing is drawn.
    static constexpr glm::vec3 kBackdrop{0.62f, 0.74f, 0.80f};

    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Builds shaders, shapes and buffers; false (logged) when the GL context lacks what is needed.
    bool Init();
    /// The textures level surfaces are drawn with, by the names materials give as main texture
    /// (see GroundTextures::Load); after `Init`. The pictures are copied.
    bool SetGroundTextures(std::span<const GroundTextures::Image> images) { return ground_.Load(images); }
    /// Samples a pixel the scene is drawn with (0 or 1: none). `Init` picks 4, or none under a
    /// software rasteriser, where multisampling halves the frame rate.
    void SetSceneSamples(int samples);
    int sceneSamples() const { return samples_; }
    /// Whether each shape's instances are drawn as one plain draw of all their vertices instead of
    /// one instanced draw: the same picture, for SwiftShader, where every instance of an instanced
    /// draw costs as much as a draw. Off unless set.
    void SetUnrolledInstances(bool unrolled) { unrolled_ = unrolled; }
    /// The drawable size in pixels; the front end sets it before each frame.
    void SetViewport(glm::ivec2 pixels) { viewport_ = pixels; }
    glm::ivec2 viewport() const { return viewport_; }

    void Render(Engine& engine) override;

    /// The frame just drawn (before it is shown), RGB, rows top to bottom.
    std::vector<uint8_t> ReadPixels() const;
    /// What the last frame drew; for benchmarks and tests.
    const RenderStats& stats() const { return stats_; }

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 colour;
        float ground;  // the level faces' texture, a GroundTextures value (0: plain)
    };
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0, instances = 0;
        GLsizei indexCount = 0;
    };
    /// Every built-in shape in each of its cuts; form = shape * kDetailCount + detail.
    static constexpr size_t kMeshForms = kPrimitiveTypeCount * PrimitiveMesh::kDetailCount;

    /// The multisampled target the scene is drawn into, (re)made at the viewport's size; false
    /// (drawing straight to the window) when the context cannot make one.
    bool PrepareSceneTarget();
    void Collect(const GameObject& object, const glm::mat4& parentWorld, const RigPose* pose);
    /// The mesh to draw `shape` with at `world`, `scale` its largest axis: round shapes small on
    /// screen take the coarse cut.
    size_t FormOf(PrimitiveType shape, const glm::mat4& world, float scale) const;
    /// How many pixels `length` spans on screen at the depth of `world`'s origin; unbounded at or
    /// behind the camera. A shape whose bounding sphere spans under one is not drawn: it would
    /// light a pixel or none, for all its triangles.
    float PixelsAcross(const glm::mat4& world, float length) const;
    void DrawMeshes(const glm::mat4& viewProjection);
    void DrawShadows(const glm::mat4& viewProjection);
    void DrawParticles(const glm::mat4& viewProjection, const glm::mat4& cameraToWorld);

    glm::ivec2 viewport_{540, 960};
    RenderStats stats_;
    bool ready_ = false;

    GlProgram meshProgram_, shadowProgram_, particleProgram_;
    GroundTextures ground_;
    std::array<Mesh, kMeshForms> meshes_{};
    std::array<PrimitiveMesh, kMeshForms> shapes_;  // what `meshes_` hold, for the unrolled draws
    bool unrolled_ = false;
    UnrolledDraw meshUnrolled_, shadowUnrolled_, particleUnrolled_;
    std::array<float, kPrimitiveTypeCount> radii_{};
    GLuint quadVao_ = 0, quadVertices_ = 0, shadowInstances_ = 0;
    GLuint particleVao_ = 0, particleInstances_ = 0;
    // The scene is drawn with four samples a pixel, then resolved into the window.
    GLuint sceneTarget_ = 0, sceneColour_ = 0, sceneDepth_ = 0;
    glm::ivec2 sceneSize_{0};
    int samples_ = 0;

    // Gathered each frame; the storage is kept so a warm frame allocates nothing here.
    std::array<std::vector<Instance>, kMeshForms> opaque_, transparent_;
    std::vector<glm::vec4> shadows_;  // ground centre and radius
    std::vector<Billboard> particles_;
    std::vector<const Canvas*> canvases_;  // this frame's, in drawing order
    ViewFrustum frustum_;
    glm::vec4 depthRow_{0.0f};    // this frame's row of the view-projection giving a point's depth
    float pixelsPerUnit_ = 0.0f;  // on screen, of a length one unit in front of the camera

    UiBatch ui_;
};
