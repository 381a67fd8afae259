/*
 * Draws a frame by walking the active scenes once and sorting what is visible into lists, then
 * drawing those lists in batches. Collect fills the lists for meshes, shadows and particles,
 * reading the frustum and depth values that Render derives from the camera just before. Solid
 * meshes come first, then shadows, see-through meshes, particles and world-space labels. If a
 * multisampled target is in use, it is copied into the window before the screen-space canvases.
 * Init must have succeeded before more than the background is drawn.
 */
#include "platform/backend/gl/GlRenderer.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <span>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/backend/gl/BufferOffset.h"
#include "platform/backend/gl/PrimitiveMesh.h"
#include "platform/backend/gl/RigPose.h"
#include "platform/backend/gl/ShaderSources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBounds.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace {

// Serves both as clear colour and as fog colour, so distant shapes fade into the background
// without a visible edge.
constexpr glm::vec3 kSky = GlRenderer::kBackdrop;
// The direction sunlight travels: from above, behind the camera's usual place and a little left.
const glm::vec3 kSun = glm::normalize(glm::vec3(0.35f, -1.0f, 0.45f));
constexpr float kFogStart = 45.0f;  // world units from the camera
constexpr float kFogEnd = 110.0f;
constexpr int kSceneSamples = 4;
constexpr GLuint kGroundUnit = 1;  // the interface keeps unit 0 for its own pictures

// Two triangles that cover -1 to 1 on both axes, two floats a corner; the instanced quad draws
// rely on there being six corners.
constexpr float kQuad[] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
constexpr GLsizei kCornerBytes = 2 * sizeof(float);
constexpr GLsizei kShapeVertexBytes = PrimitiveMesh::kFloatsPerVertex * sizeof(float);

// The mesh shader's inputs: a shape's position and normal from `shape` (records of `shapeStride`
// bytes), an instance's matrix, colour and ground texture from `instances` (records of `instanceStride`
// bytes, starting at `instanceBase`), moving on per vertex or, with `divisor` 1, per instance.
void PointMeshInputs(GLuint shape, GLsizei shapeStride, GLuint instances, GLsizei instanceStride, size_t instanceBase,
                     GLuint divisor) {
    glBindBuffer(GL_ARRAY_BUFFER, shape);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, shapeStride, BufferOffset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, shapeStride, BufferOffset(3 * sizeof(float)));
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    // Inputs 2 to 5 take the matrix, one column each because an attribute holds at most four
    // floats, and input 6 takes the colour. The single ground float follows at byte 80, as input
    // 7.
    for (GLuint column = 0; column < 5; ++column) {
        glEnableVertexAttribArray(2 + column);
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, instanceStride,
                              BufferOffset(instanceBase + column * sizeof(glm::vec4)));
        glVertexAttribDivisor(2 + column, divisor);
    }
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, instanceStride, BufferOffset(instanceBase + 5 * sizeof(glm::vec4)));
    glVertexAttribDivisor(7, divisor);
}

// The inputs of the quads' shaders (shadows, particles): the corner from `corners` (two floats a
// vertex), the first `count` vec4 of an instance from `instances` as inputs 1 on.
void PointQuadInputs(GLuint corners, GLsizei cornerStride, GLuint instances, GLsizei instanceStride,
                     size_t instanceBase, GLuint count, GLuint divisor) {
    glBindBuffer(GL_ARRAY_BUFFER, corners);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, cornerStride, BufferOffset(0));
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    for (GLuint column = 0; column < count; ++column) {
        glEnableVertexAttribArray(1 + column);
        glVertexAttribPointer(1 + column, 4, GL_FLOAT, GL_FALSE, instanceStride,
                              BufferOffset(instanceBase + column * sizeof(glm::vec4)));
        glVertexAttribDivisor(1 + column, divisor);
    }
}

template <class T>
std::span<const std::byte> BytesOf(const std::vector<T>& values) {
    // Only a view: the vector must outlive it and must not grow while it is in use.
    return std::as_bytes(std::span(values));
}

// Translation x rotation x the pose's bend x scale, written out: the bend is most often none.
glm::mat4 PosedLocalMatrix(const GameObject& object, const RigPose& pose) {
    const glm::vec3 scale = object.localScale();
    glm::mat4 local = glm::mat4_cast(object.localRotation());
    if (const glm::mat4 bend = pose.BoneBend(object.name(), scale); bend != glm::mat4(1.0f)) local = local * bend;
    // Scaling the first three columns equals multiplying by a scale matrix on the right, so the
    // scale acts before bend and rotation.
    local[0] *= scale.x;
    local[1] *= scale.y;
    local[2] *= scale.z;
    // Adding with w = 0 moves the object while keeping the matrix's last element, and leaves any
    // shift that came from the bend in place.
    local[3] += glm::vec4(object.localPosition(), 0.0f);
    return local;
}

// The component as `T` when it is one. The kinds the renderer looks for are final, so comparing
// types does, far cheaper than a dynamic_cast on every part of every character.
template <class T>
const T* Exactly(const Component* component) {
    static_assert(std::is_final_v<T>);
    // Needs a non-null component, since typeid of a dereferenced null pointer throws.
    return typeid(*component) == typeid(T) ? static_cast<const T*>(component) : nullptr;
}

}  // namespace

GlRenderer::GlRenderer() = default;

// The GL context must still be current here. Names that are 0 are skipped by the glDelete calls.
GlRenderer::~GlRenderer() {
    for (Mesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        const GLuint buffers[] = {mesh.vertices, mesh.indices, mesh.instances};
        glDeleteBuffers(3, buffers);
    }
    const GLuint buffers[] = {quadVertices_, shadowInstances_, particleInstances_};
    glDeleteBuffers(3, buffers);
    const GLuint arrays[] = {quadVao_, particleVao_};
    glDeleteVertexArrays(2, arrays);
    glDeleteFramebuffers(1, &sceneTarget_);
    const GLuint targets[] = {sceneColour_, sceneDepth_};
    glDeleteRenderbuffers(2, targets);
}

void GlRenderer::SetSceneSamples(int samples) {
    samples_ = std::max(samples, 0);
    // PrepareSceneTarget runs only for a viewport larger than zero, so a size of 0 can't match it
    // and the storage is made again with the new sample count.
    sceneSize_ = glm::ivec2(0);  // remade at the next frame
}

// Returns whether the scene should go to the multisampled target; false sends it straight to the
// window. The target is reused while the viewport keeps its size. On a change of size the same
// names get new storage, and colour and depth must agree in size and sample count for the
// framebuffer to be complete.
bool GlRenderer::PrepareSceneTarget() {
    if (samples_ <= 1) return false;
    if (sceneTarget_ && sceneSize_ == viewport_) return true;
    if (!sceneTarget_) {
        glGenFramebuffers(1, &sceneTarget_);
        glGenRenderbuffers(1, &sceneColour_);
        glGenRenderbuffers(1, &sceneDepth_);
    }
    sceneSize_ = viewport_;
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, viewport_.x, viewport_.y);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, viewport_.x, viewport_.y);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        spdlog::warn("no multisampled target at {}x{}; drawing without smoothed edges", viewport_.x, viewport_.y);
        glDeleteFramebuffers(1, &sceneTarget_);
        sceneTarget_ = 0;
    }
    return complete;
}

bool GlRenderer::Init() {
#ifndef __EMSCRIPTEN__  // a WebGL2 context is always OpenGL ES 3.0
    // The version comes as ten times the major number plus the minor one, so 33 stands for 3.3.
    if (epoxy_gl_version() < 33) {
        spdlog::error("OpenGL 3.3 is needed, the context offers {}.{}", epoxy_gl_version() / 10,
                      epoxy_gl_version() % 10);
        return false;
    }
#endif
    // Stops at the first part that fails. ready_ then stays unset, and Render goes no further than
    // clearing the window.
    if (!meshProgram_.Build("mesh", ShaderSources::kMeshVertex, ShaderSources::kMeshFragment) ||
        !shadowProgram_.Build("shadow", ShaderSources::kShadowVertex, ShaderSources::kShadowFragment) ||
        !particleProgram_.Build("particle", ShaderSources::kParticleVertex, ShaderSources::kParticleFragment) ||
        !ui_.Init()) {
        return false;
    }

    for (int shape = 0; shape < kPrimitiveTypeCount; ++shape) {
        radii_[static_cast<size_t>(shape)] = PrimitiveMesh::BoundingRadius(static_cast<PrimitiveType>(shape));
    }
    for (size_t form = 0; form < kMeshForms; ++form) {
        // A form is shape times kDetailCount plus detail, undone here by division and remainder.
        // If there were 3 details, form 7 would be shape 2 with detail 1. FormOf must use the same
        // layout.
        const PrimitiveMesh data =
            PrimitiveMesh::Build(static_cast<PrimitiveType>(form / PrimitiveMesh::kDetailCount),
                                 static_cast<PrimitiveMesh::Detail>(form % PrimitiveMesh::kDetailCount));
        Mesh& mesh = meshes_[form];
        glGenVertexArrays(1, &mesh.vao);
        // The vertex array records the attribute pointers and the index buffer bound while it is
        // current, so it has to stay bound until the indices are in place. DrawMeshes then needs
        // to bind only this array and refill the instances.
        glBindVertexArray(mesh.vao);
        glGenBuffers(1, &mesh.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &mesh.instances);
        // The instance buffer gets its name and layout here but no storage; each instanced draw
        // supplies that.
        PointMeshInputs(mesh.vertices, kShapeVertexBytes, mesh.instances, sizeof(Instance), 0, 1);
        glGenBuffers(1, &mesh.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
        // The shape's data stays in memory because the unrolled path hands its vertices and
        // indices over again at each draw.
        shapes_[form] = std::move(data);
    }

    glGenBuffers(1, &quadVertices_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVertices_);
    glBufferData(GL_ARRAY_BUFFER, sizeof kQuad, kQuad, GL_STATIC_DRAW);

    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &shadowInstances_);
    // One vec4 per shadow, holding centre and radius; the particles below take two, the second
    // being the colour.
    PointQuadInputs(quadVertices_, kCornerBytes, shadowInstances_, sizeof(glm::vec4), 0, 1, 1);

    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &particleInstances_);
    PointQuadInputs(quadVertices_, kCornerBytes, particleInstances_, sizeof(Billboard), 0, 2, 1);

    static_assert(
        offsetof(Instance, ground) == 5 * sizeof(glm::vec4) && offsetof(Billboard, colour) == sizeof(glm::vec4),
        "the inputs read an instance as whole vec4s");
    // In the unrolled form shape and instance data share one buffer and one stride. Divisor 0
    // makes the instance inputs advance with each vertex, so no instanced draw is needed.
    meshUnrolled_.Init(kShapeVertexBytes, sizeof(Instance), [](GLuint buffer, GLsizei stride, size_t copyBase) {
        PointMeshInputs(buffer, stride, buffer, stride, copyBase, 0);
    });
    shadowUnrolled_.Init(kCornerBytes, sizeof(glm::vec4), [](GLuint buffer, GLsizei stride, size_t copyBase) {
        PointQuadInputs(buffer, stride, buffer, stride, copyBase, 1, 0);
    });
    particleUnrolled_.Init(kCornerBytes, sizeof(Billboard), [](GLuint buffer, GLsizei stride, size_t copyBase) {
        PointQuadInputs(buffer, stride, buffer, stride, copyBase, 2, 0);
    });

    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, which a string_view must not be built from.
    const std::string_view device = name ? name : "";
    // Both names belong to Mesa's software rasterizers, where the extra samples would be paid for
    // in processor time, so multisampling is off there.
    const bool software =
        device.find("llvmpipe") != std::string_view::npos || device.find("softpipe") != std::string_view::npos;
    SetSceneSamples(software ? 0 : kSceneSamples);
    ready_ = true;
    return true;
}

void GlRenderer::Render(Engine& engine) {
    stats_ = {};
    glViewport(0, 0, viewport_.x, viewport_.y);
    // The checks come first so that the target is not made for an empty viewport or before Init
    // has finished.
    const bool multisampled = ready_ && viewport_.x > 0 && viewport_.y > 0 && PrepareSceneTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled ? sceneTarget_ : 0);
    glClearColor(kSky.r, kSky.g, kSky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ready_ || viewport_.x <= 0 || viewport_.y <= 0) return;
    const uint64_t frame = engine.clock().frameCount();

    for (auto& list : opaque_) list.clear();
    for (auto& list : transparent_) list.clear();
    shadows_.clear();
    particles_.clear();
    ui_.BeginFrame();

    const Camera* camera = Camera::main();
    glm::mat4 viewProjection(1.0f);
    if (camera) {
        glm::mat4 view = camera->worldToCameraMatrix();
        if (const CameraShake* shake = camera->gameObject().GetComponent<CameraShake>()) {
            // Shifting the world by the negative offset before the view looks the same as moving
            // the camera by the offset. Because it goes into the matrix, culling follows the
            // shaken view too.
            view = view * glm::translate(glm::mat4(1.0f), -shake->offset());
        }
        viewProjection = camera->projectionMatrix() * view;
        // The frustum, depth row and pixel scale must be set before Collect, which uses them to
        // drop objects and choose detail.
        frustum_.Set(viewProjection);
        // GLM stores columns, so the transpose is needed to reach the fourth row. Its dot product
        // with a world point is the clip-space w, which for a perspective camera is the depth
        // along the view.
        depthRow_ = glm::transpose(viewProjection)[3];
        // Pixels covered by one world unit at depth 1. With 1080 rows and a vertical field of view
        // of 60 degrees, the matrix entry is about 1.732 and the result about 935; at depth 10 a
        // unit then covers some 94 pixels.
        pixelsPerUnit_ = 0.5f * static_cast<float>(viewport_.y) * camera->projectionMatrix()[1][1];
        engine.scenes().ForEachScene([this](Scene& scene) {
            for (int i = 0; i < scene.rootCount(); ++i) Collect(*scene.GetRoot(i), glm::mat4(1.0f), nullptr);
        });
        const GameObject& eye = camera->gameObject();
        // Meshes have to come before particles, which test against the depth they leave but write
        // none themselves.
        DrawMeshes(viewProjection);
        DrawParticles(viewProjection, eye.localToWorldMatrix());
    }

    // Interface: world-space labels in the scene, then the screen-space canvases by sorting order.
    canvases_.clear();
    for (const Ref<Canvas>& ref : engine.ui().canvases()) {
        // A reference whose canvas is gone gives null and is passed over.
        if (const Canvas* canvas = ref.get()) canvases_.push_back(canvas);
    }
    // A stable sort keeps canvases of equal sorting order in the order the interface system lists
    // them, so they do not swap places between frames.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    if (camera) {
        for (const Canvas* canvas : canvases_) {
            if (canvas->renderMode == RenderMode::WorldSpace) ui_.AddCanvas(*canvas, frame, frustum_);
        }
        stats_.drawCalls += ui_.Draw(viewProjection, true);
    }
    if (multisampled) {
        // The interface smooths its own edges: it goes straight into the window over the scene.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Copying from a multisampled to a plain framebuffer merges the samples and needs equal
        // rectangles. This must come before the screen-space canvases, which it would otherwise
        // paint over.
        glBlitFramebuffer(0, 0, viewport_.x, viewport_.y, 0, 0, viewport_.x, viewport_.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    ui_.Clear();
    for (const Canvas* canvas : canvases_) {
        if (canvas->renderMode == RenderMode::ScreenSpace) ui_.AddCanvas(*canvas, frame, frustum_);
    }
    stats_.drawCalls += ui_.Draw(
        glm::ortho(0.0f, static_cast<float>(viewport_.x), 0.0f, static_cast<float>(viewport_.y), -1.0f, 1.0f), false);
    stats_.uiQuads = ui_.quads();
    stats_.culled += ui_.culled();
    ui_.EndFrame(frame);
}

// Walks the object and its children depth first. An inactive object or one whose bounds lie
// outside the view ends the walk for its whole subtree. `parentWorld` matters only inside a posed
// character, where the cached matrices know nothing of the pose.
void GlRenderer::Collect(const GameObject& object, const glm::mat4& parentWorld, const RigPose* pose) {
    if (!object.activeInHierarchy()) return;
    // Outside a posed character the object's own (cached) matrix is what is drawn.
    glm::mat4 world = pose ? parentWorld * PosedLocalMatrix(object, *pose) : object.localToWorldMatrix();
    const RenderBounds* bounds = nullptr;
    const Animator* animator = nullptr;
    // A first pass over the components, because bounds and animator affect everything after it
    // wherever they stand in the list. The first of each kind counts.
    for (int i = 0; i < object.componentCount(); ++i) {
        const Component* component = object.GetComponentAt(i);
        if (const auto* found = Exactly<RenderBounds>(component); found && !bounds) bounds = found;
        if (const auto* found = Exactly<Animator>(component); found && !animator) animator = found;
    }
    // The centre follows the object's matrix, but the radius is taken as world units and is not
    // scaled. Testing before the pose is worked out spares that work for characters out of view.
    if (bounds && !frustum_.Visible(glm::vec3(glm::translate(world, bounds->centre)[3]), bounds->radius)) {
        ++stats_.culledGroups;
        return;
    }

    // Lives in this call's frame and is passed to the children by pointer, which holds because
    // their recursion ends before this call does. An animator further down replaces the pose for
    // its own subtree.
    RigPose own;
    if (animator && animator->isActiveAndEnabled()) {
        own = RigPose::FromAnimator(*animator);
        pose = &own;
        const glm::vec3 feet(world[3]);
        const float width = std::max(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[2])));
        // Laid slightly above the feet so that it does not sink into the ground. At scale 1 the
        // radius is 0.55 when `fallen` is 0 and 0.88 when it is 1.
        shadows_.emplace_back(feet.x, feet.y + 0.03f, feet.z, 0.55f * width * (1.0f + 0.6f * own.fallen));
        // Applied only after the shadow is placed, so the blob stays under the feet while the body
        // and all its children tilt.
        world = world * own.RootBend();
    }

    for (int i = 0; i < object.componentCount(); ++i) {
        const Component* component = object.GetComponentAt(i);
        if (!component->isActiveAndEnabled()) continue;
        if (const auto* renderer = Exactly<MeshRenderer>(component)) {
            const auto shape = static_cast<size_t>(renderer->primitive);
            // The longest axis decides, so that the sphere still covers a stretched shape: scaled
            // by (1, 3, 1) it uses 3.
            const float scale = std::max(
                {glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))});
            const float radius = radii_[shape] * scale;
            // Shapes smaller than a pixel are dropped as well. At 935 pixels per unit, a shape 0.1
            // across covers about 1.04 pixels at depth 90 and is kept, but only 0.94 at depth 100
            // and is skipped.
            if (!frustum_.Visible(glm::vec3(world[3]), radius) || PixelsAcross(world, 2.0f * radius) < 1.0f) {
                ++stats_.culled;
                continue;
            }
            const Material& material = renderer->material();
            // A material without a base colour is drawn white.
            const glm::vec4 colour =
                material.HasColor(Material::kBaseColor) ? material.GetColor(Material::kBaseColor) : glm::vec4(1.0f);
            // Characters go without a ground texture: laid in world units, it would only sweep
            // over them as they walk.
            const float ground = pose ? GroundTextures::kNone : ground_.Of(material.mainTexture);
            (colour.a < 0.999f ? transparent_ : opaque_)[FormOf(renderer->primitive, world, scale)].push_back(
                {world, colour, ground});
        } else if (const auto* blob = Exactly<BlobShadow>(component)) {
            // The offset is in the object's own space and so turns and scales with it, while the
            // radius is used unscaled.
            const glm::vec3 at(world * glm::vec4(blob->offset, 1.0f));
            if (frustum_.Visible(at, blob->radius)) {
                shadows_.emplace_back(at.x, at.y + 0.03f, at.z, blob->radius);
            }
        } else if (const auto* effect = Exactly<ParticleSystem>(component)) {
            if (effect->isPlaying()) {
                // Billboards are worked out anew from the time since play, so the renderer carries
                // no particles over from one frame to the next.
                ParticleLook::Emit(effect->effect, effect->timeSincePlay(), effect->loop, effect->handleIndex(),
                                   glm::vec3(world[3]), particles_);
            }
        }
    }
    // Children get the matrix with the root bend included, together with the pose in force here.
    for (int i = 0; i < object.childCount(); ++i) Collect(*object.GetChild(i), world, pose);
}

float GlRenderer::PixelsAcross(const glm::mat4& world, float length) const {
    const float depth = glm::dot(depthRow_, world[3]);
    // At or behind the camera plane the division has no meaning. Infinity makes such a shape count
    // as large, so one that reaches into view is not dropped as too small.
    return depth > 0.0f ? length * pixelsPerUnit_ / depth : std::numeric_limits<float>::infinity();
}

size_t GlRenderer::FormOf(PrimitiveType shape, const glm::mat4& world, float scale) const {
    // Round shapes are half a unit across their girth, before scaling.
    const PrimitiveMesh::Detail detail = PrimitiveMesh::DetailFor(shape, PixelsAcross(world, 0.5f * scale));
    // The index into meshes_, shapes_ and the draw lists, in the layout Init filled.
    return static_cast<size_t>(shape) * PrimitiveMesh::kDetailCount + static_cast<size_t>(detail);
}

// Draws the collected lists from solid to see-through. Each non-empty form costs one draw call,
// and the GL state set at the top holds for the solid shapes until blending is switched on further
// down.
void GlRenderer::DrawMeshes(const glm::mat4& viewProjection) {
    glEnable(GL_DEPTH_TEST);
    // Letting equal depths pass means that of two planes lying flush, the one drawn later shows.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // outside faces are clockwise on screen in the game's left-handed axes
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Uniform calls act on the program in use, so it has to be selected before they are made.
    meshProgram_.Use();
    glUniformMatrix4fv(meshProgram_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(meshProgram_.Uniform("uSun"), 1, glm::value_ptr(kSun));
    glUniform3fv(meshProgram_.Uniform("uFogColour"), 1, glm::value_ptr(kSky));
    glUniform2f(meshProgram_.Uniform("uFogRange"), kFogStart, kFogEnd);
    glUniform1i(meshProgram_.Uniform("uGround"), static_cast<GLint>(kGroundUnit));
    ground_.Bind(kGroundUnit);

    const auto draw = [this](const std::vector<Instance>& list, size_t form) {
        if (list.empty()) return;
        if (unrolled_) {
            meshUnrolled_.Draw(BytesOf(shapes_[form].vertices), shapes_[form].indices, BytesOf(list));
        } else {
            const Mesh& mesh = meshes_[form];
            glBindVertexArray(mesh.vao);
            glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
            // Giving the buffer new storage each time lets the driver keep the old contents for
            // draws still under way instead of waiting for them.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Instance)), list.data(),
                         GL_STREAM_DRAW);
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                    static_cast<GLsizei>(list.size()));
        }
        ++stats_.drawCalls;
        stats_.instances += static_cast<int>(list.size());
        if (form % PrimitiveMesh::kDetailCount != static_cast<size_t>(PrimitiveMesh::Detail::Fine)) {
            stats_.coarse += static_cast<int>(list.size());
        }
    };
    // Solid shapes near to far, so the depth test spares the shading of what they hide (a crowd
    // hides most of itself); the boxes after the other shapes, since a character's limbs and eyes
    // are boxes mostly behind his round body and head; the planes last, the ground being behind
    // everything, in the scene's order, as pads lie flush on it.
    constexpr size_t kPlane = static_cast<size_t>(PrimitiveType::Plane) * PrimitiveMesh::kDetailCount;
    static_assert(PrimitiveType::Box == PrimitiveType{}, "the boxes' forms open the table");
    const auto nearer = [this](const Instance& a, const Instance& b) {
        // Compares the depth of the two origins along the view, not the straight distance to the
        // camera.
        return glm::dot(depthRow_, a.model[3]) < glm::dot(depthRow_, b.model[3]);
    };
    for (size_t i = 0; i < opaque_.size(); ++i) {
        // Starts one shape in and wraps around, which puts the boxes at the end. If there were 18
        // forms with 3 details each, i = 0 would give form 3, i = 14 form 17 and i = 15 form 0,
        // the first box.
        const size_t form = (i + PrimitiveMesh::kDetailCount) % opaque_.size();
        if (form == kPlane) continue;
        std::sort(opaque_[form].begin(), opaque_[form].end(), nearer);
        draw(opaque_[form], form);
    }
    draw(opaque_[kPlane], kPlane);

    // Blobs and see-through shapes blend over what is solid without hiding each other.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so solid shapes go on hiding what lies behind them.
    glDepthMask(GL_FALSE);
    DrawShadows(viewProjection);
    // DrawShadows may have left its own program in use. The mesh uniforms need no second setting,
    // as each program keeps its own.
    meshProgram_.Use();
    for (size_t form = 0; form < transparent_.size(); ++form) draw(transparent_[form], form);
    // glClear obeys the depth mask, so writing has to be on again or the next frame would keep
    // this one's depths.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

void GlRenderer::DrawShadows(const glm::mat4& viewProjection) {
    if (shadows_.empty()) return;
    // The quads are flat and should show whichever way their corners run on screen. Culling is
    // switched back on at the end for the see-through meshes that follow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the blobs a little towards the viewer in depth, so that they win against the ground
    // they lie on.
    glPolygonOffset(-1.0f, -1.0f);
    shadowProgram_.Use();
    glUniformMatrix4fv(shadowProgram_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    if (unrolled_) {
        shadowUnrolled_.Draw(std::as_bytes(std::span(kQuad)), {}, BytesOf(shadows_));
    } else {
        glBindVertexArray(quadVao_);
        glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadows_.size() * sizeof(glm::vec4)), shadows_.data(),
                     GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(shadows_.size()));
    }
    ++stats_.drawCalls;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
}

void GlRenderer::DrawParticles(const glm::mat4& viewProjection, const glm::mat4& cameraToWorld) {
    // Set before the early return, so the count is right when there is nothing to draw.
    stats_.billboards = static_cast<int>(particles_.size());
    if (particles_.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    particleProgram_.Use();
    glUniformMatrix4fv(particleProgram_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The camera's own right and up axes turn each billboard to face the view. They are normalized
    // so that a scaled camera object does not stretch the particles.
    glUniform3fv(particleProgram_.Uniform("uRight"), 1, glm::value_ptr(glm::normalize(glm::vec3(cameraToWorld[0]))));
    glUniform3fv(particleProgram_.Uniform("uUp"), 1, glm::value_ptr(glm::normalize(glm::vec3(cameraToWorld[1]))));
    if (unrolled_) {
        particleUnrolled_.Draw(std::as_bytes(std::span(kQuad)), {}, BytesOf(particles_));
    } else {
        glBindVertexArray(particleVao_);
        glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles_.size() * sizeof(Billboard)), particles_.data(),
                     GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(particles_.size()));
    }
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

// Reads the framebuffer that is bound, which is the window's after Render. The result is RGB with
// the top row first, and an empty viewport gives an empty vector.
std::vector<uint8_t> GlRenderer::ReadPixels() const {
    const auto width = static_cast<size_t>(std::max(viewport_.x, 0));
    const auto height = static_cast<size_t>(std::max(viewport_.y, 0));
    std::vector<uint8_t> bottomUp(width * height * 3);
    // Rows are packed without padding to match the vector's size. At a width of 5 a row has 15
    // bytes, which the default alignment of 4 would stretch to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, viewport_.x, viewport_.y, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = width * 3;
    for (size_t y = 0; y < height; ++y) {
        // GL counts rows from the bottom, so the order is turned round: with a height of 3, output
        // row 0 comes from row 2.
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
    return topDown;
}
