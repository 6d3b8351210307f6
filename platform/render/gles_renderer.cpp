#include "platform/render/gles_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/app/debug.h"
#include "platform/io/atomic_file.h"
#include "platform/render/camera.h"
#include "platform/render/canvas_draw_builder.h"
#include "platform/render/draw_list.h"
#include "platform/render/gles_edge_filter.h"
#include "platform/render/gles_shader_program.h"
#include "platform/render/gles_ui_renderer.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace platform {
namespace {

// Lighting per vertex: the software rasteriser pays per pixel, and these shapes are smooth enough.
// Each instance brings its whole transform to clip space and a row that turns its local position
// into the fog amount, so a vertex costs one matrix product for its place and one dot for its fog.
const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
// Per instance: model to clip space, the fog row and the normal matrix, by columns.
layout(location = 3) in mat4 aModelToClip;
layout(location = 7) in vec4 aFog;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
out vec4 vColor;
out float vFog;
void main() {
    vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec4 base = uColor * aColor;
    vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
    vColor = vec4(mix(base.rgb, lit, uLit) + uEmission, base.a);
    vec4 p = vec4(aPosition, 1.0);
    vFog = dot(aFog, p);
    gl_Position = aModelToClip * p;
}
)";

// The fog amount is affine in position, so it interpolates exactly; it is clamped per pixel.
const char* kColorFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() { fragColor = vec4(mix(vColor.rgb, uFogColor, clamp(vFog, 0.0, 1.0)), vColor.a); }
)";

const char* kFlatVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform vec4 uFog;
out vec4 vColor;
// Centroid: with multisampling an edge pixel's centre can lie outside the triangle, and a uv
// read there would turn a disc's rim into a line's flat colour.
centroid out vec2 vUv;
out float vFog;
void main() {
    vColor = aColor;
    vUv = aUv;
    vFog = dot(uFog, vec4(aPosition, 1.0));
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Particle quads and shadows carry uv 0..1 and become discs, soft from uSoftEdge of the radius
// outward; lines carry uv.x < 0 and stay flat. Fog turns colours toward the fog's (uFogFades 0)
// or fades them out (1: what adds light or darkens the ground should vanish, not turn grey).
const char* kFlatFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
centroid in vec2 vUv;
in float vFog;
uniform float uSoftEdge;
uniform vec3 uFogColor;
uniform float uFogFades;
out vec4 fragColor;
void main() {
    float a = 1.0;
    if (vUv.x >= 0.0) {
        float d = length(vUv - vec2(0.5)) * 2.0;
        a = 1.0 - smoothstep(uSoftEdge, 1.0, d);
        if (a <= 0.0) discard;
    }
    float f = clamp(vFog, 0.0, 1.0);
    vec3 rgb = mix(vColor.rgb, uFogColor, f * (1.0 - uFogFades));
    fragColor = vec4(rgb, vColor.a * a * (1.0 - f * uFogFades));
}
)";

// The sky above the horizon as a dome of view directions pinned to the far plane, drawn after
// the opaque meshes: pixels the scene covers fail the depth test, and a camera looking down at a
// field rasterises none of it. Below the horizon the clear colour is the horizon's.
const char* kSkyVertex = R"(#version 300 es
layout(location = 0) in vec3 aDirection;
uniform mat4 uRotationToClip;
out vec3 vDirection;
void main() {
    vDirection = aDirection;
    gl_Position = (uRotationToClip * vec4(aDirection, 1.0)).xyww;
}
)";

const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform float uZenithHeight;
out vec4 fragColor;
void main() {
    float t = clamp(normalize(vDirection).y / uZenithHeight, 0.0, 1.0);
    fragColor = vec4(mix(uHorizon, uZenith, t * (2.0 - t)), 1.0);
}
)";

// Rings crowd toward the horizon, where the colour changes fastest.
constexpr int kSkySegments = 24, kSkyRings = 10;

std::vector<glm::vec3> SkyDirections() {
    std::vector<glm::vec3> out;
    for (int r = 0; r <= kSkyRings; ++r) {
        const float t = float(r) / kSkyRings, elevation = glm::radians(90.0f) * t * t;
        for (int s = 0; s < kSkySegments; ++s) {
            const float a = glm::radians(360.0f) * float(s) / kSkySegments;
            out.push_back({std::cos(elevation) * std::cos(a), std::sin(elevation), std::cos(elevation) * std::sin(a)});
        }
    }
    return out;
}

std::vector<std::uint16_t> SkyIndices() {
    std::vector<std::uint16_t> out;
    for (int r = 0; r < kSkyRings; ++r)
        for (int s = 0; s < kSkySegments; ++s) {
            const auto a = std::uint16_t(r * kSkySegments + s), b = std::uint16_t(r * kSkySegments + (s + 1) % kSkySegments);
            const auto c = std::uint16_t(a + kSkySegments), d = std::uint16_t(b + kSkySegments);
            out.insert(out.end(), {a, b, d, a, d, c});
        }
    return out;
}

GLuint Link(const char* vertex, const char* fragment) { return LinkShaderProgram("GlesRenderer", vertex, fragment); }

struct LitProgram {
    GLuint id = 0;
    GLint fogColor, color, emission, lightDirection, lightColor, ambient, lit;
    bool Build() {
        id = Link(kLitVertex, kColorFragment);
        if (!id) return false;
        fogColor = glGetUniformLocation(id, "uFogColor");
        color = glGetUniformLocation(id, "uColor");
        emission = glGetUniformLocation(id, "uEmission");
        lightDirection = glGetUniformLocation(id, "uLightDirection");
        lightColor = glGetUniformLocation(id, "uLightColor");
        ambient = glGetUniformLocation(id, "uAmbient");
        lit = glGetUniformLocation(id, "uLit");
        return true;
    }
};

struct FlatProgram {
    GLuint id = 0;
    GLint viewProjection, fog, softEdge, fogColor, fogFades;
    bool Build() {
        id = Link(kFlatVertex, kFlatFragment);
        if (!id) return false;
        viewProjection = glGetUniformLocation(id, "uViewProjection");
        fog = glGetUniformLocation(id, "uFog");
        softEdge = glGetUniformLocation(id, "uSoftEdge");
        fogColor = glGetUniformLocation(id, "uFogColor");
        fogFades = glGetUniformLocation(id, "uFogFades");
        return true;
    }
};

struct SkyProgram {
    GLuint id = 0;
    GLint rotationToClip, zenith, horizon, zenithHeight;
    bool Build() {
        id = Link(kSkyVertex, kSkyFragment);
        if (!id) return false;
        rotationToClip = glGetUniformLocation(id, "uRotationToClip");
        zenith = glGetUniformLocation(id, "uZenith");
        horizon = glGetUniformLocation(id, "uHorizon");
        zenithHeight = glGetUniformLocation(id, "uZenithHeight");
        return true;
    }
};

struct Instance {
    glm::mat4 modelToClip;
    glm::vec4 fog;
    glm::mat3 normal;
};

// A multisampled target the cameras draw into, resolved into the caller's framebuffer.
struct MultisampleTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    // Single-sampled, with the same formats: what the opaque picture resolves into when the
    // shown framebuffer's depth has a format a resolve cannot write (32-bit window depth).
    GLuint singleFbo = 0, singleColor = 0, singleDepth = 0;
    int width = 0, height = 0, samples = 0;
    void Free() {
        GLuint buffers[] = {color, depth, singleColor, singleDepth};
        for (GLuint b : buffers)
            if (b) glDeleteRenderbuffers(1, &b);
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (singleFbo) glDeleteFramebuffers(1, &singleFbo);
        fbo = color = depth = singleFbo = singleColor = singleDepth = 0;
        width = height = samples = 0;
        resolveProven = false;
    }
    // Framebuffer of colour and depth renderbuffers with `samples` (0: single); 0 when incomplete.
    static GLuint Make(int w, int h, int samples, GLenum colorFormat, GLenum depthFormat, GLuint& color, GLuint& depth) {
        GLuint fb = 0;
        glGenFramebuffers(1, &fb);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colorFormat, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depthFormat, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthFormat == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, depth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!complete) glDeleteFramebuffers(1, &fb);
        return complete ? fb : 0;
    }
    // Set once a resolve into these buffers worked: later frames skip the error checks, each of
    // which waits for the whole frame on a software or remote GL (software WebGL: ~60 ms).
    bool resolveProven = false;
    /// Where the opaque picture resolves with its depth: the shown framebuffer, or our own.
    GLuint ResolveTarget(GLuint shown) const { return singleFbo ? singleFbo : shown; }
    // False, with the target freed, when the driver cannot make it. `ownDepth`: resolve into a
    // framebuffer of our own even when the shown one's depth looks compatible.
    bool Fit(int w, int h, int wanted, GLuint shown, bool ownDepth) {
        if (fbo && w == width && h == height && wanted == samples && (singleFbo != 0) >= ownDepth) return true;
        // Resolving needs the same format on both sides: no alpha when the window has none.
        GLint alpha = 8, depthBits = 0, stencilBits = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, shown);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, shown ? GL_COLOR_ATTACHMENT0 : GL_BACK,
                                              GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, shown ? GL_DEPTH_ATTACHMENT : GL_DEPTH,
                                              GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, shown ? GL_DEPTH_ATTACHMENT : GL_STENCIL,
                                              GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
        while (glGetError() != GL_NO_ERROR) {
        }  // an attachment the framebuffer lacks answers with an error, not a size
        const bool matches = (depthBits == 24 && (stencilBits == 0 || stencilBits == 8)) || (depthBits == 16 && stencilBits == 0);
        GLenum depthFormat = GL_DEPTH_COMPONENT24;
        if (matches && stencilBits == 8) depthFormat = GL_DEPTH24_STENCIL8;
        else if (matches && depthBits == 16) depthFormat = GL_DEPTH_COMPONENT16;
        const GLenum colorFormat = alpha > 0 ? GL_RGBA8 : GL_RGB8;
        Free();
        fbo = Make(w, h, wanted, colorFormat, depthFormat, color, depth);
        if (fbo && (ownDepth || !matches)) singleFbo = Make(w, h, 0, colorFormat, depthFormat, singleColor, singleDepth);
        glBindFramebuffer(GL_FRAMEBUFFER, shown);
        if (!fbo || ((ownDepth || !matches) && !singleFbo)) {
            Free();
            return false;
        }
        width = w;
        height = h;
        samples = wanted;
        return true;
    }
};

// The row that turns a world position into the fog amount: 0 at `start` along the view, 1 at `end`.
glm::vec4 FogRow(const glm::mat4& view) {
    const DistanceFog& fog = RenderSettings::fog();
    if (!fog.enabled || !(fog.end > fog.start)) return glm::vec4(0.0f);
    // Eye space looks down -Z, so the distance along the view is minus the view's third row.
    const glm::vec4 row(-view[0][2], -view[1][2], -view[2][2], -view[3][2]);
    const float range = fog.end - fog.start;
    return (row - glm::vec4(0, 0, 0, fog.start)) / range;
}

// Draws of one mesh with one material, drawn with a single instanced call.
struct Batch {
    const MeshRenderer* renderer;
    bool lod;
    const Material* material;
    std::size_t first = 0, count = 0;  // into the instance array
};

struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    std::uint64_t version = ~0ull;
};

}  // namespace

struct GlesRenderer::State {
    LitProgram lit;
    FlatProgram flat;
    SkyProgram sky;
    GLuint flatVao = 0, flatVbo = 0, instanceVbo = 0, skyVao = 0, skyVbo = 0, skyIbo = 0;
    int wantedSamples = 4, maxSamples = 0;
    MultisampleTarget target;
    GlesEdgeFilter filter;
    bool filterWanted = false;
    bool filterReady = false;
    bool lastFiltered = false;
    bool warnedSamples = false;
    // Resolve after the opaque meshes and the sky, colour and depth, and draw the rest there;
    // set while a lone camera draws multisampled.
    bool resolveAfterOpaque = false;
    // The driver refused to resolve into the shown framebuffer: use one of our own.
    bool ownDepth = false;
    bool resolved = false;
    GLuint shown = 0;
    std::vector<std::vector<const MeshDraw*>> members;
    RenderStats stats;
    glm::mat4 viewProjection{1.0f};
    glm::vec4 fogRow{0.0f};
    std::vector<Instance> instances;
    std::vector<Batch> batches;
    std::vector<std::pair<const Mesh*, const Material*>> batchKeys;
    std::map<std::pair<const Mesh*, const Material*>, std::size_t> batchIndex;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    DrawList list;
    GlesUiRenderer* ui = nullptr;
    UiDrawList worldUi;
    int width = 0, height = 0;
    int frame = 0;

    GpuMesh* Upload(const std::shared_ptr<Mesh>& source) {
        const Mesh* mesh = source.get();
        GpuMesh& g = meshes[mesh];
        // An address can come back for a new mesh after the old one died.
        if (g.source.lock().get() != mesh) {
            g.source = source;
            g.version = ~0ull;
        }
        if (g.version == mesh->version()) return &g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            glEnableVertexAttribArray(0);
            glEnableVertexAttribArray(1);
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
            for (GLuint a = 3; a <= 10; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
        } else {
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        }
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices().size() * sizeof(Vertex)), mesh->vertices().data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices().size() * sizeof(std::uint32_t)), mesh->indices().data(),
                     GL_STATIC_DRAW);
        g.count = GLsizei(mesh->indices().size());
        g.version = mesh->version();
        return &g;
    }

    void DropDeadMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.source.expired()) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Opaque draws of the same mesh and material go into one batch, placed where the nearest
    // of them was (the list comes nearest first); transparent ones only merge with their
    // neighbours, so farther-first still holds.
    void Gather(const std::vector<MeshDraw>& draws, bool anyOrder) {
        batches.clear();
        batchKeys.clear();
        batchIndex.clear();
        for (auto& m : members) m.clear();
        std::size_t used = 0;
        for (const MeshDraw& d : draws) {
            const std::pair<const Mesh*, const Material*> key{d.mesh, d.material};
            std::size_t b = batchKeys.size();
            if (anyOrder) {
                if (auto it = batchIndex.find(key); it != batchIndex.end()) b = it->second;
            } else if (!batchKeys.empty() && batchKeys.back() == key) {
                b = batchKeys.size() - 1;
            }
            if (b == batchKeys.size()) {
                batchIndex[key] = b;
                batchKeys.push_back(key);
                batches.push_back({d.renderer, d.lod, d.material});
                if (++used > members.size()) members.emplace_back();
            }
            members[b].push_back(&d);
        }
        instances.clear();
        for (std::size_t b = 0; b < batches.size(); ++b) {
            batches[b].first = instances.size();
            batches[b].count = members[b].size();
            for (const MeshDraw* d : members[b])
                instances.push_back({viewProjection * d->model, fogRow * d->model, glm::transpose(glm::inverse(glm::mat3(d->model)))});
        }
    }

    void DrawMeshes(const std::vector<MeshDraw>& draws, bool anyOrder) {
        if (draws.empty()) return;
        Gather(draws, anyOrder);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(Instance)), instances.data(), GL_STREAM_DRAW);
        for (const Batch& b : batches) {
            GpuMesh* g = Upload(b.lod ? b.renderer->lodMesh : b.renderer->mesh);
            const Material& m = *b.material;
            glUniform4fv(lit.color, 1, glm::value_ptr(m.color));
            glUniform3fv(lit.emission, 1, glm::value_ptr(m.emission));
            glUniform1f(lit.lit, m.lit ? 1.0f : 0.0f);
            if (m.isTransparent()) glBlendFunc(GL_SRC_ALPHA, m.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            glBindVertexArray(g->vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            const std::size_t base = b.first * sizeof(Instance);
            for (GLuint c = 0; c < 4; ++c)
                glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                      reinterpret_cast<void*>(base + offsetof(Instance, modelToClip) + c * sizeof(glm::vec4)));
            glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(base + offsetof(Instance, fog)));
            for (GLuint c = 0; c < 3; ++c)
                glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                      reinterpret_cast<void*>(base + offsetof(Instance, normal) + c * sizeof(glm::vec3)));
            glDrawElementsInstanced(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr, GLsizei(b.count));
            ++stats.drawCalls;
            const Mesh* mesh = b.lod ? b.renderer->lodMesh.get() : b.renderer->mesh.get();
            stats.triangles += std::int64_t(b.count) * std::int64_t(mesh->triangleCount());
            stats.vertices += std::int64_t(b.count) * std::int64_t(mesh->vertices().size());
        }
    }

    void DrawFlat(const std::vector<FlatVertex>& vertices, bool additive, float softEdge, bool fogFades) {
        if (vertices.empty()) return;
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glUniform1f(flat.softEdge, softEdge);
        glUniform1f(flat.fogFades, fogFades ? 1.0f : 0.0f);
        glBindVertexArray(flatVao);
        glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(FlatVertex)), vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
        ++stats.drawCalls;
        stats.triangles += std::int64_t(vertices.size() / 3);
        stats.vertices += std::int64_t(vertices.size());
    }

    // Copies the multisampled opaque picture and its depth into the shown framebuffer, which
    // the rest of the camera's drawing then goes to: shadows, glass, lines, particles and
    // world-space UI are soft or thin, and single samples cost the software rasteriser a
    // quarter. When the driver refuses the depth copy, everything stays multisampled.
    void ResolveOpaque() {
        resolveAfterOpaque = false;
        const GLuint into = target.ResolveTarget(shown);
        const bool check = !target.resolveProven;
        if (check) {
            while (glGetError() != GL_NO_ERROR) {
            }
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        if (check && glGetError() != GL_NO_ERROR) {
            // This frame stays multisampled; the next ones resolve into a framebuffer of ours.
            if (!ownDepth) Debug::LogWarning("GlesRenderer: the window's depth cannot be resolved into; using a buffer of its own");
            ownDepth = true;
            glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, into);
        target.resolveProven = true;
        resolved = true;
    }

    void DrawSky() {
        const SkyGradient& gradient = RenderSettings::sky();
        glUseProgram(sky.id);
        const glm::mat4 rotationToClip = list.projection * glm::mat4(glm::mat3(list.view));
        glUniformMatrix4fv(sky.rotationToClip, 1, GL_FALSE, glm::value_ptr(rotationToClip));
        glUniform3fv(sky.zenith, 1, glm::value_ptr(gradient.zenith));
        glUniform3fv(sky.horizon, 1, glm::value_ptr(gradient.horizon));
        glUniform1f(sky.zenithHeight, std::clamp(gradient.zenithHeight, 0.01f, 1.0f));
        glDepthMask(GL_FALSE);
        glBindVertexArray(skyVao);
        glDrawElements(GL_TRIANGLES, kSkyRings * kSkySegments * 6, GL_UNSIGNED_SHORT, nullptr);
        glDepthMask(GL_TRUE);
        ++stats.drawCalls;
        stats.triangles += kSkyRings * kSkySegments * 2;
        stats.vertices += (kSkyRings + 1) * kSkySegments;
    }

    // The camera's rect is in pixels of the screen, which the host keeps equal to the framebuffer.
    void DrawCamera(const Camera& camera) {
        const Rect r = camera.pixelRect();
        glViewport(GLint(r.x), GLint(r.y), GLsizei(r.width), GLsizei(r.height));
        glEnable(GL_SCISSOR_TEST);
        glScissor(GLint(r.x), GLint(r.y), GLsizei(r.width), GLsizei(r.height));
        glDepthMask(GL_TRUE);
        const bool sky = camera.clearColor && RenderSettings::sky().enabled;
        if (camera.clearColor) {
            const glm::vec4 c = sky ? glm::vec4(RenderSettings::sky().horizon, 1.0f) : camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);

        list.Build(camera);
        viewProjection = list.projection * list.view;
        fogRow = FogRow(list.view);
        const glm::vec3 fogColor = RenderSettings::FogColor(glm::vec3(camera.backgroundColor));
        // The view matrix mirrors Z, so faces that wind outward appear clockwise on screen.
        glFrontFace(GL_CW);
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);

        glUseProgram(lit.id);
        glUniform3fv(lit.fogColor, 1, glm::value_ptr(fogColor));
        const Light* light = Light::main();
        const glm::vec3 lightDir = light ? glm::normalize(light->direction()) : glm::vec3(0, -1, 0);
        const glm::vec3 lightColor = light ? light->color * light->intensity : glm::vec3(0.0f);
        glUniform3fv(lit.lightDirection, 1, glm::value_ptr(lightDir));
        glUniform3fv(lit.lightColor, 1, glm::value_ptr(lightColor));
        const glm::vec3 ambient = Light::ambient();
        glUniform3fv(lit.ambient, 1, glm::value_ptr(ambient));

        glDisable(GL_BLEND);
        DrawMeshes(list.opaque, true);

        glDisable(GL_CULL_FACE);
        glUseProgram(flat.id);
        glUniformMatrix4fv(flat.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform4fv(flat.fog, 1, glm::value_ptr(fogRow));
        glUniform3fv(flat.fogColor, 1, glm::value_ptr(fogColor));
        if (sky) DrawSky();
        if (resolveAfterOpaque) ResolveOpaque();
        if (!list.shadows.empty()) {
            glUseProgram(flat.id);
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            // On the ground's own depth: pulled toward the eye so they never fight it.
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1.0f, -4.0f);
            DrawFlat(list.shadows, false, 0.0f, true);
            glDisable(GL_POLYGON_OFFSET_FILL);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        }

        glEnable(GL_CULL_FACE);
        glUseProgram(lit.id);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        DrawMeshes(list.transparent, false);

        glDisable(GL_CULL_FACE);
        glUseProgram(flat.id);
        DrawFlat(list.lines, false, 0.6f, false);
        DrawFlat(list.particles, false, 0.6f, false);
        DrawFlat(list.additiveParticles, true, 0.6f, true);
        if (!list.overlayLines.empty()) {
            glDisable(GL_DEPTH_TEST);
            DrawFlat(list.overlayLines, false, 0.6f, false);
            glEnable(GL_DEPTH_TEST);
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glBindVertexArray(0);

        // World-space canvases while this camera's depth is still in the buffer.
        if (ui) {
            worldUi.Clear();
            CanvasDrawBuilder::AddWorldCanvases(worldUi, camera);
            if (!worldUi.layers.empty()) {
                ui->Draw(worldUi, width, height);
                ++stats.drawCalls;
            }
        }
    }
};

GlesRenderer::GlesRenderer() : _s(std::make_unique<State>()) {}

GlesRenderer::~GlesRenderer() {
    for (auto& [mesh, g] : _s->meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    _s->target.Free();
    if (_s->flatVao) glDeleteVertexArrays(1, &_s->flatVao);
    if (_s->flatVbo) glDeleteBuffers(1, &_s->flatVbo);
    if (_s->skyVao) glDeleteVertexArrays(1, &_s->skyVao);
    if (_s->skyVbo) glDeleteBuffers(1, &_s->skyVbo);
    if (_s->skyIbo) glDeleteBuffers(1, &_s->skyIbo);
    if (_s->instanceVbo) glDeleteBuffers(1, &_s->instanceVbo);
    if (_s->lit.id) glDeleteProgram(_s->lit.id);
    if (_s->flat.id) glDeleteProgram(_s->flat.id);
    if (_s->sky.id) glDeleteProgram(_s->sky.id);
}

bool GlesRenderer::Init() {
    if (!_s->lit.Build() || !_s->flat.Build() || !_s->sky.Build()) return false;
    // Without its program the scene is drawn plain (the error is logged), as without a target.
    _s->filterReady = _s->filter.Init();
    glGenBuffers(1, &_s->instanceVbo);
    glGenVertexArrays(1, &_s->flatVao);
    glGenBuffers(1, &_s->flatVbo);
    glBindVertexArray(_s->flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, _s->flatVbo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, position)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, uv)));
    const std::vector<glm::vec3> directions = SkyDirections();
    const std::vector<std::uint16_t> skyIndices = SkyIndices();
    glGenVertexArrays(1, &_s->skyVao);
    glGenBuffers(1, &_s->skyVbo);
    glGenBuffers(1, &_s->skyIbo);
    glBindVertexArray(_s->skyVao);
    glBindBuffer(GL_ARRAY_BUFFER, _s->skyVbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(directions.size() * sizeof(glm::vec3)), directions.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _s->skyIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(skyIndices.size() * sizeof(std::uint16_t)), skyIndices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    glGetIntegerv(GL_MAX_SAMPLES, &_s->maxSamples);
    return true;
}

void GlesRenderer::SetUiRenderer(GlesUiRenderer* ui) { _s->ui = ui; }

void GlesRenderer::SetMultisample(int samples) { _s->wantedSamples = std::max(0, samples); }

int GlesRenderer::multisample() const { return _s->target.samples; }

void GlesRenderer::SetEdgeFilter(bool on) { _s->filterWanted = on; }

bool GlesRenderer::edgeFiltered() const { return _s->lastFiltered; }

void GlesRenderer::DrawScene(int width, int height) {
    _s->stats = {};
    _s->width = width;
    _s->height = height;
    if (++_s->frame % 120 == 0) _s->DropDeadMeshes();
    std::vector<Camera*> cameras = Camera::allCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    if (cameras.empty()) {
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    GLint shown = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &shown);
    const int samples = std::min(_s->wantedSamples, _s->maxSamples);
    bool multisampled = false;
    if (samples > 1 && width > 0 && height > 0) {
        multisampled = _s->target.Fit(width, height, samples, GLuint(shown), _s->ownDepth);
        if (!multisampled && !_s->warnedSamples) {
            Debug::LogWarning("GlesRenderer: no " + std::to_string(samples) + "x multisampled target here; edges stay jagged");
            _s->warnedSamples = true;
        }
    } else if (_s->target.fbo) {
        _s->target.Free();
    }
    if (multisampled) glBindFramebuffer(GL_FRAMEBUFFER, _s->target.fbo);
    // Without multisampling, the edge filter when asked for and the driver can give it a target.
    GLuint filterFbo = 0;
    if (!multisampled && samples <= 1 && _s->filterWanted && _s->filterReady) filterFbo = _s->filter.Fit(width, height);
    if (filterFbo) glBindFramebuffer(GL_FRAMEBUFFER, filterFbo);
    _s->shown = GLuint(shown);
    _s->resolved = false;
    _s->lastFiltered = filterFbo != 0;
    // With several cameras a later one would resolve over what an earlier one drew after its
    // opaque meshes, so only a lone camera resolves early.
    _s->resolveAfterOpaque = multisampled && cameras.size() == 1;
    for (const Camera* camera : cameras) _s->DrawCamera(*camera);
    // The whole picture, world-space bars and particles too: the filter costs the same either way.
    if (filterFbo) _s->filter.Apply(GLuint(shown));
    if (_s->resolved && _s->target.singleFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _s->target.singleFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(shown));
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(shown));
    }
    if (multisampled && !_s->resolved) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _s->target.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(shown));
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(shown));
    }
}

std::vector<std::uint8_t> GlesRenderer::ReadPixels(int width, int height) const {
    std::vector<std::uint8_t> rows(std::size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom row first.
    const std::size_t stride = std::size_t(width) * 4;
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rows.begin() + y * stride, rows.begin() + (y + 1) * stride, rows.begin() + (height - 1 - y) * stride);
    return rows;
}

bool GlesRenderer::WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * height * 4) {
        Debug::LogError("Screenshot: no picture to write");
        return false;
    }
    std::string png;
    auto append = [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<const char*>(data), size); };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) {
        Debug::LogError("Screenshot: cannot encode the picture for '" + file.string() + "'");
        return false;
    }
    // The user named the path: its folder is not made, and what is there must be a plain file.
    AtomicFile::Options options;
    options.createFolders = false;
    options.mode = 0666;
    std::string error;
    if (!AtomicFile::Write(file.string(), png, &error, options)) {
        Debug::LogError("Screenshot: cannot write '" + file.string() + "': " + error);
        return false;
    }
    return true;
}

const RenderStats& GlesRenderer::stats() const { return _s->stats; }

}  // namespace platform
