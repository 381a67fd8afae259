#include "platform/backend/gl/GlRenderer.h"

#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/backend/gl/PrimitiveMesh.h"
#include "platform/backend/gl/RigPose.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBounds.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr glm::vec3 kSky = GlRenderer::kBackdrop;
// The direction sunlight travels: from above, behind the camera's usual place and a little left.
const glm::vec3 kSun = glm::normalize(glm::vec3(0.35f, -1.0f, 0.45f));
constexpr float kFogStart = 45.0f;  // world units from the camera
constexpr float kFogEnd = 110.0f;
constexpr float kWorldTextPixels = 48.0f;  // raster size of labels in the scene
constexpr uint64_t kTextKeepFrames = 120;
constexpr int kSceneSamples = 4;

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColour;
layout(location = 7) in float aGrain;
uniform mat4 uViewProjection;
// Few values vary over a triangle, since the software rasteriser works out each one for every
// triangle it draws: the colour is the instance's, the distance comes from the pixel's w.
out vec3 vNormal;
flat out vec4 vColour;
flat out float vGrain;
out vec2 vGround;  // where the point lies on the ground plane
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    mat3 linear = mat3(model);
    // Rotation times scale: dividing by the squared scale gives the inverse transpose.
    vec3 squared = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
    vNormal = linear * (aNormal / max(squared, vec3(1e-8)));
    vColour = aColour;
    vGrain = aGrain;
    vec4 world = model * vec4(aPosition, 1.0);
    vGround = world.xz;
    gl_Position = uViewProjection * world;
}
)";

const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
flat in vec4 vColour;
flat in float vGrain;
in vec2 vGround;
uniform vec3 uSun;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
out vec4 fragColour;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
// Smooth value noise, 0 to 1.
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1, 0)), f.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), f.x), f.y);
}
void main() {
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, -uSun), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    // Ground and tops vary in broad patches and fine grain, so a floor reads as earth and grass.
    float level = smoothstep(0.7, 0.95, n.y) * vGrain;
    vec3 base = vColour.rgb;
    if (level > 0.0) {  // the noise is most of the shading's cost: sides go without
        float patches = Noise(vGround * 0.18) * 0.6 + Noise(vGround * 0.7) * 0.4;
        float grain = Noise(vGround * 4.0);
        base *= 1.0 + level * (0.22 * (patches - 0.5) + 0.07 * (grain - 0.5));
    }
    vec3 lit = base * (0.42 + 0.18 * sky + 0.55 * sun);
    float distance = 1.0 / gl_FragCoord.w;  // along the view, as the vertex's clip w
    float fog = clamp((distance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColour = vec4(mix(lit, uFogColour, fog), vColour.a);
}
)";

const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aBlob;
uniform mat4 uViewProjection;
out vec2 vCorner;
void main() {
    vCorner = aCorner;
    gl_Position = uViewProjection * vec4(aBlob.x + aCorner.x * aBlob.w, aBlob.y, aBlob.z + aCorner.y * aBlob.w, 1.0);
}
)";

const char* kShadowFragment = R"(#version 330 core
in vec2 vCorner;
out vec4 fragColour;
void main() {
    float d = length(vCorner);
    fragColour = vec4(0.0, 0.0, 0.0, 0.38 * (1.0 - smoothstep(0.45, 1.0, d)));
}
)";

const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColour;
void main() {
    vCorner = aCorner;
    vColour = aColour;
    vec3 world = aCentreSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (0.5 * aCentreSize.w);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColour;
out vec4 fragColour;
void main() {
    float d = length(vCorner);
    if (d > 1.0) discard;
    fragColour = vec4(vColour.rgb, vColour.a * (1.0 - d * d));
}
)";

const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec3 aShape;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColour;
out vec3 vShape;
void main() {
    vUv = aUv;
    vColour = aColour;
    vShape = aShape;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// vShape: x the corner radius (< 0: textured), yz where the pixel lies in its rect (0 to 1).
const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
in vec3 vShape;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
    if (vShape.x < 0.0) {
        fragColour = texture(uTexture, vUv) * vColour;
        return;
    }
    float r = vShape.x;
    vec2 q = abs(vShape.yz - 0.5) - (0.5 - r);
    float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float edge = max(fwidth(dist), 1e-4);
    fragColour = vec4(vColour.rgb, vColour.a * (1.0 - smoothstep(-edge, edge, dist)));
}
)";

constexpr float kQuad[] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};

float CornerRadiusOf(const std::string& sprite) {
    if (sprite.empty()) return 0.0f;
    for (const char* round : {"Circle", "Joystick", "Knob", "Round", "Dot", "Ring", "Coin", "Gem"}) {
        if (sprite.find(round) != std::string::npos) return 0.5f;
    }
    return 0.18f;  // buttons and panels: rounded corners
}

// Translation x rotation x the pose's bend x scale, written out: the bend is most often none.
glm::mat4 PosedLocalMatrix(const GameObject& object, const RigPose& pose) {
    const glm::vec3 scale = object.localScale();
    glm::mat4 local = glm::mat4_cast(object.localRotation());
    if (const glm::mat4 bend = pose.BoneBend(object.name(), scale); bend != glm::mat4(1.0f)) local = local * bend;
    local[0] *= scale.x;
    local[1] *= scale.y;
    local[2] *= scale.z;
    local[3] += glm::vec4(object.localPosition(), 0.0f);
    return local;
}

// The component as `T` when it is one. The kinds the renderer looks for are final, so comparing
// types does, far cheaper than a dynamic_cast on every part of every character.
template <class T>
const T* Exactly(const Component* component) {
    static_assert(std::is_final_v<T>);
    return typeid(*component) == typeid(T) ? static_cast<const T*>(component) : nullptr;
}

}  // namespace

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    for (Mesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        const GLuint buffers[] = {mesh.vertices, mesh.indices, mesh.instances};
        glDeleteBuffers(3, buffers);
    }
    const GLuint buffers[] = {quadVertices_, shadowInstances_, particleInstances_, uiVertices_};
    glDeleteBuffers(4, buffers);
    const GLuint arrays[] = {quadVao_, particleVao_, uiVao_};
    glDeleteVertexArrays(3, arrays);
    glDeleteTextures(1, &white_);
    glDeleteFramebuffers(1, &sceneTarget_);
    const GLuint targets[] = {sceneColour_, sceneDepth_};
    glDeleteRenderbuffers(2, targets);
}

void GlRenderer::SetSceneSamples(int samples) {
    samples_ = std::max(samples, 0);
    sceneSize_ = glm::ivec2(0);  // remade at the next frame
}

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
    if (epoxy_gl_version() < 33) {
        spdlog::error("OpenGL 3.3 is needed, the context offers {}.{}", epoxy_gl_version() / 10,
                      epoxy_gl_version() % 10);
        return false;
    }
#endif
    if (!meshProgram_.Build("mesh", kMeshVertex, kMeshFragment) ||
        !shadowProgram_.Build("shadow", kShadowVertex, kShadowFragment) ||
        !particleProgram_.Build("particle", kParticleVertex, kParticleFragment) ||
        !uiProgram_.Build("interface", kUiVertex, kUiFragment)) {
        return false;
    }

    for (int shape = 0; shape < kPrimitiveTypeCount; ++shape) {
        radii_[static_cast<size_t>(shape)] = PrimitiveMesh::BoundingRadius(static_cast<PrimitiveType>(shape));
    }
    for (size_t form = 0; form < kMeshForms; ++form) {
        const PrimitiveMesh data =
            PrimitiveMesh::Build(static_cast<PrimitiveType>(form / PrimitiveMesh::kDetailCount),
                                 static_cast<PrimitiveMesh::Detail>(form % PrimitiveMesh::kDetailCount));
        Mesh& mesh = meshes_[form];
        glGenVertexArrays(1, &mesh.vao);
        glBindVertexArray(mesh.vao);
        glGenBuffers(1, &mesh.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
                     data.vertices.data(), GL_STATIC_DRAW);
        constexpr GLsizei stride = PrimitiveMesh::kFloatsPerVertex * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(3 * sizeof(float)));
        glGenBuffers(1, &mesh.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
        glGenBuffers(1, &mesh.instances);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
        for (GLuint column = 0; column < 5; ++column) {
            glEnableVertexAttribArray(2 + column);
            glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  Offset(column * sizeof(glm::vec4)));
            glVertexAttribDivisor(2 + column, 1);
        }
        glEnableVertexAttribArray(7);
        glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, sizeof(Instance), Offset(offsetof(Instance, grain)));
        glVertexAttribDivisor(7, 1);
    }

    glGenBuffers(1, &quadVertices_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVertices_);
    glBufferData(GL_ARRAY_BUFFER, sizeof kQuad, kQuad, GL_STATIC_DRAW);

    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
    glGenBuffers(1, &shadowInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), Offset(0));
    glVertexAttribDivisor(1, 1);

    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVertices_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
    glGenBuffers(1, &particleInstances_);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard), Offset(offsetof(Billboard, centre)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard), Offset(offsetof(Billboard, colour)));
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &uiVao_);
    glBindVertexArray(uiVao_);
    glGenBuffers(1, &uiVertices_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, colour)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex), Offset(offsetof(UiVertex, shape)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    texts_.Open();  // without a font the game still draws, only without texts
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view device = name ? name : "";
    const bool software =
        device.find("llvmpipe") != std::string_view::npos || device.find("softpipe") != std::string_view::npos;
    SetSceneSamples(software ? 0 : kSceneSamples);
    ready_ = true;
    return true;
}

void GlRenderer::Render(Engine& engine) {
    stats_ = {};
    glViewport(0, 0, viewport_.x, viewport_.y);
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
    uiBatch_.clear();
    uiRuns_.clear();

    const Camera* camera = Camera::main();
    glm::mat4 viewProjection(1.0f);
    if (camera) {
        glm::mat4 view = camera->worldToCameraMatrix();
        if (const CameraShake* shake = camera->gameObject().GetComponent<CameraShake>()) {
            view = view * glm::translate(glm::mat4(1.0f), -shake->offset());
        }
        viewProjection = camera->projectionMatrix() * view;
        // The six planes of the view (left, right, bottom, top, near, far) from the matrix's rows.
        const glm::mat4 rows = glm::transpose(viewProjection);
        depthRow_ = rows[3];
        pixelsPerUnit_ = 0.5f * static_cast<float>(viewport_.y) * camera->projectionMatrix()[1][1];
        for (int i = 0; i < 3; ++i) {
            frustum_[static_cast<size_t>(2 * i)] = rows[3] + rows[i];
            frustum_[static_cast<size_t>(2 * i + 1)] = rows[3] - rows[i];
        }
        engine.scenes().ForEachScene([this](Scene& scene) {
            for (int i = 0; i < scene.rootCount(); ++i) Collect(*scene.GetRoot(i), glm::mat4(1.0f), nullptr);
        });
        const GameObject& eye = camera->gameObject();
        DrawMeshes(viewProjection);
        DrawParticles(viewProjection, eye.localToWorldMatrix());
    }

    // Interface: world-space labels in the scene, then the screen-space canvases by sorting order.
    canvases_.clear();
    for (const Ref<Canvas>& ref : engine.ui().canvases()) {
        if (const Canvas* canvas = ref.get()) canvases_.push_back(canvas);
    }
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    if (camera) {
        for (const Canvas* canvas : canvases_) {
            if (canvas->renderMode == RenderMode::WorldSpace) CollectCanvas(*canvas, frame);
        }
        DrawUi(viewProjection, true);
    }
    if (multisampled) {
        // The interface smooths its own edges: it goes straight into the window over the scene.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, viewport_.x, viewport_.y, 0, 0, viewport_.x, viewport_.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    uiBatch_.clear();
    uiRuns_.clear();
    for (const Canvas* canvas : canvases_) {
        if (canvas->renderMode == RenderMode::ScreenSpace) CollectCanvas(*canvas, frame);
    }
    DrawUi(glm::ortho(0.0f, static_cast<float>(viewport_.x), 0.0f, static_cast<float>(viewport_.y), -1.0f, 1.0f),
           false);

    if (frame % kTextKeepFrames == 0) texts_.Evict(frame, kTextKeepFrames);
}

void GlRenderer::Collect(const GameObject& object, const glm::mat4& parentWorld, const RigPose* pose) {
    if (!object.activeInHierarchy()) return;
    // Outside a posed character the object's own (cached) matrix is what is drawn.
    glm::mat4 world = pose ? parentWorld * PosedLocalMatrix(object, *pose) : object.localToWorldMatrix();
    const RenderBounds* bounds = nullptr;
    const Animator* animator = nullptr;
    for (int i = 0; i < object.componentCount(); ++i) {
        const Component* component = object.GetComponentAt(i);
        if (const auto* found = Exactly<RenderBounds>(component); found && !bounds) bounds = found;
        if (const auto* found = Exactly<Animator>(component); found && !animator) animator = found;
    }
    if (bounds && !Visible(glm::translate(world, bounds->centre), bounds->radius)) {
        ++stats_.culledGroups;
        return;
    }

    RigPose own;
    if (animator && animator->isActiveAndEnabled()) {
        own = RigPose::FromAnimator(*animator);
        pose = &own;
        const glm::vec3 feet(world[3]);
        const float width = std::max(glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[2])));
        shadows_.emplace_back(feet.x, feet.y + 0.03f, feet.z, 0.55f * width * (1.0f + 0.6f * own.fallen));
        world = world * own.RootBend();
    }

    for (int i = 0; i < object.componentCount(); ++i) {
        const Component* component = object.GetComponentAt(i);
        if (!component->isActiveAndEnabled()) continue;
        if (const auto* renderer = Exactly<MeshRenderer>(component)) {
            const auto shape = static_cast<size_t>(renderer->primitive);
            const float scale = std::max(
                {glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))});
            if (!Visible(world, radii_[shape] * scale)) {
                ++stats_.culled;
                continue;
            }
            const Material& material = renderer->material();
            const glm::vec4 colour =
                material.HasColor(Material::kBaseColor) ? material.GetColor(Material::kBaseColor) : glm::vec4(1.0f);
            // Characters go without the ground's grain: on them it would only be patches sweeping
            // over them as they walk, and it is the costliest part of the shading.
            (colour.a < 0.999f ? transparent_ : opaque_)[FormOf(renderer->primitive, world, scale)].push_back(
                {world, colour, pose ? 0.0f : 1.0f});
        } else if (const auto* blob = Exactly<BlobShadow>(component)) {
            const glm::vec3 at(world * glm::vec4(blob->offset, 1.0f));
            if (Visible(glm::translate(glm::mat4(1.0f), at), blob->radius)) {
                shadows_.emplace_back(at.x, at.y + 0.03f, at.z, blob->radius);
            }
        } else if (const auto* effect = Exactly<ParticleSystem>(component)) {
            if (effect->isPlaying()) {
                ParticleLook::Emit(effect->effect, effect->timeSincePlay(), effect->loop, effect->handleIndex(),
                                   glm::vec3(world[3]), particles_);
            }
        }
    }
    for (int i = 0; i < object.childCount(); ++i) Collect(*object.GetChild(i), world, pose);
}

size_t GlRenderer::FormOf(PrimitiveType shape, const glm::mat4& world, float scale) const {
    // Round shapes are half a unit across their girth, before scaling.
    const float depth = glm::dot(depthRow_, world[3]);
    const PrimitiveMesh::Detail detail = depth > 0.0f
                                             ? PrimitiveMesh::DetailFor(shape, 0.5f * scale * pixelsPerUnit_ / depth)
                                             : PrimitiveMesh::Detail::Fine;
    return static_cast<size_t>(shape) * PrimitiveMesh::kDetailCount + static_cast<size_t>(detail);
}

bool GlRenderer::Visible(const Corners& corners) const {
    const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    return Visible(glm::translate(glm::mat4(1.0f), centre), glm::length(corners[2] - corners[0]) * 0.5f);
}

bool GlRenderer::Visible(const glm::mat4& world, float radius) const {
    const glm::vec4 centre(glm::vec3(world[3]), 1.0f);
    for (const glm::vec4& plane : frustum_) {
        if (glm::dot(plane, centre) < -radius * glm::length(glm::vec3(plane))) return false;
    }
    return true;
}

void GlRenderer::DrawMeshes(const glm::mat4& viewProjection) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // outside faces are clockwise on screen in the game's left-handed axes
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    meshProgram_.Use();
    glUniformMatrix4fv(meshProgram_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(meshProgram_.Uniform("uSun"), 1, glm::value_ptr(kSun));
    glUniform3fv(meshProgram_.Uniform("uFogColour"), 1, glm::value_ptr(kSky));
    glUniform2f(meshProgram_.Uniform("uFogRange"), kFogStart, kFogEnd);

    const auto draw = [this](const std::vector<Instance>& list, size_t form) {
        if (list.empty()) return;
        const Mesh& mesh = meshes_[form];
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Instance)), list.data(),
                     GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(list.size()));
        ++stats_.drawCalls;
        stats_.instances += static_cast<int>(list.size());
        if (form % PrimitiveMesh::kDetailCount != static_cast<size_t>(PrimitiveMesh::Detail::Fine)) {
            stats_.coarse += static_cast<int>(list.size());
        }
    };
    // Solid shapes near to far, so the depth test spares the shading of what they hide (a crowd
    // hides most of itself); the planes last, the ground being behind everything, in the scene's
    // order, as pads lie flush on it.
    constexpr size_t kPlane = static_cast<size_t>(PrimitiveType::Plane) * PrimitiveMesh::kDetailCount;
    const auto nearer = [this](const Instance& a, const Instance& b) {
        return glm::dot(depthRow_, a.model[3]) < glm::dot(depthRow_, b.model[3]);
    };
    for (size_t form = 0; form < opaque_.size(); ++form) {
        if (form == kPlane) continue;
        std::sort(opaque_[form].begin(), opaque_[form].end(), nearer);
        draw(opaque_[form], form);
    }
    draw(opaque_[kPlane], kPlane);

    // Blobs and see-through shapes blend over what is solid without hiding each other.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawShadows(viewProjection);
    meshProgram_.Use();
    for (size_t form = 0; form < transparent_.size(); ++form) draw(transparent_[form], form);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

void GlRenderer::DrawShadows(const glm::mat4& viewProjection) {
    if (shadows_.empty()) return;
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    shadowProgram_.Use();
    glUniformMatrix4fv(shadowProgram_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadows_.size() * sizeof(glm::vec4)), shadows_.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(shadows_.size()));
    ++stats_.drawCalls;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
}

void GlRenderer::DrawParticles(const glm::mat4& viewProjection, const glm::mat4& cameraToWorld) {
    stats_.billboards = static_cast<int>(particles_.size());
    if (particles_.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    particleProgram_.Use();
    glUniformMatrix4fv(particleProgram_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(particleProgram_.Uniform("uRight"), 1, glm::value_ptr(glm::normalize(glm::vec3(cameraToWorld[0]))));
    glUniform3fv(particleProgram_.Uniform("uUp"), 1, glm::value_ptr(glm::normalize(glm::vec3(cameraToWorld[1]))));
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles_.size() * sizeof(Billboard)), particles_.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(particles_.size()));
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

void GlRenderer::CollectCanvas(const Canvas& canvas, uint64_t frame) {
    const GameObject& root = canvas.gameObject();
    if (!root.activeInHierarchy()) return;
    CollectUi(root, canvas, frame);
}

void GlRenderer::CollectUi(const GameObject& object, const Canvas& canvas, uint64_t frame) {
    if (!object.activeInHierarchy()) return;
    // A canvas inside another is a root of its own and is drawn in its own turn.
    if (const Canvas* own = object.GetComponent<Canvas>(); own && own != &canvas) return;
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect) {
        const bool worldSpace = canvas.renderMode == RenderMode::WorldSpace;
        Corners corners{};
        bool cornersKnown = false;
        for (int i = 0; i < object.componentCount(); ++i) {
            const auto* graphic = dynamic_cast<const Graphic*>(object.GetComponentAt(i));
            if (!graphic || !graphic->isActiveAndEnabled() || graphic->color.a <= 0.0f) continue;
            if (!cornersKnown) {
                corners = rect->GetWorldCorners();
                cornersKnown = true;
                // Labels of the other worlds are out of view most of the time; skip them early.
                if (worldSpace && !Visible(corners)) {
                    ++stats_.culled;
                    break;
                }
            }
            if (const auto* image = dynamic_cast<const Image*>(graphic)) AddImage(*image, corners);
            if (const auto* text = dynamic_cast<const Text*>(graphic)) AddText(*text, corners, worldSpace, frame);
        }
    }
    for (int i = 0; i < object.childCount(); ++i) CollectUi(*object.GetChild(i), canvas, frame);
}

void GlRenderer::AddImage(const Image& image, const Corners& corners) {
    if (const GLuint icon = icons_.Get(image.sprite)) {
        AddQuad(corners, glm::vec2(0.0f), glm::vec2(1.0f), image.color, -1.0f, icon, true);
        return;
    }
    const float shape = CornerRadiusOf(image.sprite);
    const float fill = image.type == Image::Type::Filled ? image.fillAmount() : 1.0f;
    if (fill <= 0.0f) return;
    if (fill >= 1.0f || image.fillMethod != Image::FillMethod::Radial360) {
        const glm::vec2 uvMax = fill >= 1.0f                                        ? glm::vec2(1.0f)
                                : image.fillMethod == Image::FillMethod::Horizontal ? glm::vec2(fill, 1.0f)
                                                                                    : glm::vec2(1.0f, fill);
        AddQuad(corners, glm::vec2(0.0f), uvMax, image.color, shape, white_, false);
        return;
    }
    // A radial fill: a fan from the centre, clockwise from the top, reaching the rect's edge.
    constexpr int kSteps = 48;
    const int steps = std::max(1, static_cast<int>(std::ceil(fill * kSteps)));
    const auto edge = [fill, steps](int step) {
        const float angle =
            glm::radians(90.0f) - fill * glm::two_pi<float>() * static_cast<float>(step) / static_cast<float>(steps);
        const glm::vec2 direction(std::cos(angle), std::sin(angle));
        return glm::vec2(0.5f) + direction * (0.5f / std::max(std::abs(direction.x), std::abs(direction.y)));
    };
    for (int step = 0; step < steps; ++step) {
        for (glm::vec2 uv : {glm::vec2(0.5f), edge(step), edge(step + 1)})
            AddVertex(corners, uv, uv, image.color, shape);
    }
    Run(white_, steps * 3);
}

void GlRenderer::AddText(const Text& text, const Corners& corners, bool worldSpace, uint64_t frame) {
    const Rect rect = text.rectTransform() ? text.rectTransform()->rect() : Rect{};
    if (rect.width <= 0.0f || rect.height <= 0.0f || text.fontSize <= 0) return;
    const float pixelsPerUnit = glm::length(corners[3] - corners[0]) / rect.width;
    const int pixels =
        TextCache::BucketSize(worldSpace ? kWorldTextPixels : static_cast<float>(text.fontSize) * pixelsPerUnit);
    const TextCache::Entry* entry = texts_.Get(text.plainText(), pixels, frame);
    if (!entry) return;
    // The text's box in the rect's own units, placed by its alignment.
    const glm::vec2 size = glm::vec2(entry->size) * (static_cast<float>(text.fontSize) / static_cast<float>(pixels));
    const int anchor = static_cast<int>(text.alignment);
    const int column = anchor % 3, row = anchor / 3;  // row 0 is the top
    const float left = column == 0 ? 0.0f : column == 1 ? (rect.width - size.x) * 0.5f : rect.width - size.x;
    const float bottom = row == 0 ? rect.height - size.y : row == 1 ? (rect.height - size.y) * 0.5f : 0.0f;
    const glm::vec2 low(left / rect.width, bottom / rect.height);
    const glm::vec2 high((left + size.x) / rect.width, (bottom + size.y) / rect.height);
    AddQuad(corners, low, high, text.color, -1.0f, entry->texture, true);
}

void GlRenderer::AddQuad(const Corners& corners, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 colour, float shape,
                         GLuint texture, bool flipV) {
    const glm::vec2 spots[6] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y},
                                {uvMin.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    for (glm::vec2 spot : spots) {
        // A texture's own coordinates run over the quad; a text texture's first row is its top.
        glm::vec2 textureUv((spot.x - uvMin.x) / std::max(uvMax.x - uvMin.x, 1e-6f),
                            (spot.y - uvMin.y) / std::max(uvMax.y - uvMin.y, 1e-6f));
        if (flipV) textureUv.y = 1.0f - textureUv.y;
        AddVertex(corners, spot, textureUv, colour, shape);
    }
    Run(texture, 6);
}

void GlRenderer::AddVertex(const Corners& corners, glm::vec2 uv, glm::vec2 textureUv, glm::vec4 colour, float shape) {
    // corners: bottom-left, top-left, top-right, bottom-right.
    const glm::vec3 position = corners[0] + (corners[3] - corners[0]) * uv.x + (corners[1] - corners[0]) * uv.y;
    uiBatch_.push_back({position, textureUv, colour, glm::vec3(shape, uv)});
}

void GlRenderer::Run(GLuint texture, GLsizei vertexCount) {
    ++stats_.uiQuads;
    if (!uiRuns_.empty() && uiRuns_.back().texture == texture) {
        uiRuns_.back().count += vertexCount;
        return;
    }
    uiRuns_.push_back({texture, static_cast<GLint>(uiBatch_.size()) - vertexCount, vertexCount});
}

void GlRenderer::DrawUi(const glm::mat4& transform, bool depthTested) {
    if (uiRuns_.empty()) return;
    if (depthTested) {
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-2.0f, -2.0f);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    uiProgram_.Use();
    glUniformMatrix4fv(uiProgram_.Uniform("uTransform"), 1, GL_FALSE, glm::value_ptr(transform));
    glUniform1i(uiProgram_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiBatch_.size() * sizeof(UiVertex)), uiBatch_.data(),
                 GL_STREAM_DRAW);
    for (const UiRun& run : uiRuns_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, run.first, run.count);
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

std::vector<uint8_t> GlRenderer::ReadPixels() const {
    const auto width = static_cast<size_t>(std::max(viewport_.x, 0));
    const auto height = static_cast<size_t>(std::max(viewport_.y, 0));
    std::vector<uint8_t> bottomUp(width * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, viewport_.x, viewport_.y, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const size_t row = width * 3;
    for (size_t y = 0; y < height; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(y * row));
    }
    return topDown;
}
