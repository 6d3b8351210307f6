#include "platform/render/gles_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/app/debug.h"
#include "platform/render/camera.h"
#include "platform/render/canvas_draw_builder.h"
#include "platform/render/draw_list.h"
#include "platform/render/gles_shader_program.h"
#include "platform/render/gles_ui_renderer.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace platform {
namespace {

// Lighting per vertex: the software rasteriser pays per pixel, and these shapes are smooth enough.
const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
// Per instance: the model matrix and the normal matrix, by columns.
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
uniform mat4 uViewProjection;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
out vec4 vColor;
void main() {
    vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec4 base = uColor * aColor;
    vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
    vColor = vec4(mix(base.rgb, lit, uLit) + uEmission, base.a);
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

const char* kColorFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* kFlatVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Particle quads carry uv 0..1 and become soft discs; lines carry uv.x < 0 and stay flat.
const char* kFlatFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
    float a = 1.0;
    if (vUv.x >= 0.0) {
        float d = length(vUv - vec2(0.5)) * 2.0;
        a = 1.0 - smoothstep(0.6, 1.0, d);
        if (a <= 0.0) discard;
    }
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

GLuint Link(const char* vertex, const char* fragment) { return LinkShaderProgram("GlesRenderer", vertex, fragment); }

struct LitProgram {
    GLuint id = 0;
    GLint viewProjection, color, emission, lightDirection, lightColor, ambient, lit;
    bool Build() {
        id = Link(kLitVertex, kColorFragment);
        if (!id) return false;
        viewProjection = glGetUniformLocation(id, "uViewProjection");
        color = glGetUniformLocation(id, "uColor");
        emission = glGetUniformLocation(id, "uEmission");
        lightDirection = glGetUniformLocation(id, "uLightDirection");
        lightColor = glGetUniformLocation(id, "uLightColor");
        ambient = glGetUniformLocation(id, "uAmbient");
        lit = glGetUniformLocation(id, "uLit");
        return true;
    }
};

struct Instance {
    glm::mat4 model;
    glm::mat3 normal;
};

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
    GLuint flat = 0;
    GLint flatViewProjection = -1;
    GLuint flatVao = 0, flatVbo = 0, instanceVbo = 0;
    std::vector<Instance> instances;
    std::vector<Batch> batches;
    std::vector<std::pair<const Mesh*, const Material*>> batchKeys;
    std::map<std::pair<const Mesh*, const Material*>, std::size_t> batchIndex;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    DrawList list;
    GlesUiRenderer* ui = nullptr;
    UiDrawList worldUi;
    int width = 0, height = 0;
    int drawCalls = 0;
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
            for (GLuint a = 3; a <= 9; ++a) {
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
        std::vector<std::vector<const MeshDraw*>> members;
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
                members.emplace_back();
            }
            members[b].push_back(&d);
        }
        instances.clear();
        for (std::size_t b = 0; b < batches.size(); ++b) {
            batches[b].first = instances.size();
            batches[b].count = members[b].size();
            for (const MeshDraw* d : members[b])
                instances.push_back({d->model, glm::transpose(glm::inverse(glm::mat3(d->model)))});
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
                                      reinterpret_cast<void*>(base + offsetof(Instance, model) + c * sizeof(glm::vec4)));
            for (GLuint c = 0; c < 3; ++c)
                glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                      reinterpret_cast<void*>(base + offsetof(Instance, normal) + c * sizeof(glm::vec3)));
            glDrawElementsInstanced(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr, GLsizei(b.count));
            ++drawCalls;
        }
    }

    void DrawFlat(const std::vector<FlatVertex>& vertices, bool additive) {
        if (vertices.empty()) return;
        glBlendFunc(GL_SRC_ALPHA, additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(flatVao);
        glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(FlatVertex)), vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
        ++drawCalls;
    }

    // The camera's rect is in pixels of the screen, which the host keeps equal to the framebuffer.
    void DrawCamera(const Camera& camera) {
        const Rect r = camera.pixelRect();
        glViewport(GLint(r.x), GLint(r.y), GLsizei(r.width), GLsizei(r.height));
        glEnable(GL_SCISSOR_TEST);
        glScissor(GLint(r.x), GLint(r.y), GLsizei(r.width), GLsizei(r.height));
        glDepthMask(GL_TRUE);
        if (camera.clearColor) {
            const glm::vec4 c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);

        list.Build(camera);
        const glm::mat4 viewProjection = list.projection * list.view;
        // The view matrix mirrors Z, so faces that wind outward appear clockwise on screen.
        glFrontFace(GL_CW);
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);

        glUseProgram(lit.id);
        glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        const Light* light = Light::main();
        const glm::vec3 lightDir = light ? glm::normalize(light->direction()) : glm::vec3(0, -1, 0);
        const glm::vec3 lightColor = light ? light->color * light->intensity : glm::vec3(0.0f);
        glUniform3fv(lit.lightDirection, 1, glm::value_ptr(lightDir));
        glUniform3fv(lit.lightColor, 1, glm::value_ptr(lightColor));
        const glm::vec3 ambient = Light::ambient();
        glUniform3fv(lit.ambient, 1, glm::value_ptr(ambient));

        glDisable(GL_BLEND);
        DrawMeshes(list.opaque, true);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        DrawMeshes(list.transparent, false);

        glDisable(GL_CULL_FACE);
        glUseProgram(flat);
        glUniformMatrix4fv(flatViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        DrawFlat(list.lines, false);
        DrawFlat(list.particles, false);
        DrawFlat(list.additiveParticles, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glBindVertexArray(0);

        // World-space canvases while this camera's depth is still in the buffer.
        if (ui) {
            worldUi.Clear();
            CanvasDrawBuilder::AddWorldCanvases(worldUi, camera);
            if (!worldUi.layers.empty()) {
                ui->Draw(worldUi, width, height);
                ++drawCalls;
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
    if (_s->flatVao) glDeleteVertexArrays(1, &_s->flatVao);
    if (_s->flatVbo) glDeleteBuffers(1, &_s->flatVbo);
    if (_s->instanceVbo) glDeleteBuffers(1, &_s->instanceVbo);
    if (_s->lit.id) glDeleteProgram(_s->lit.id);
    if (_s->flat) glDeleteProgram(_s->flat);
}

bool GlesRenderer::Init() {
    if (!_s->lit.Build()) return false;
    _s->flat = Link(kFlatVertex, kFlatFragment);
    if (!_s->flat) return false;
    _s->flatViewProjection = glGetUniformLocation(_s->flat, "uViewProjection");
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
    glBindVertexArray(0);
    return true;
}

void GlesRenderer::SetUiRenderer(GlesUiRenderer* ui) { _s->ui = ui; }

void GlesRenderer::DrawScene(int width, int height) {
    _s->drawCalls = 0;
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
    for (const Camera* camera : cameras) _s->DrawCamera(*camera);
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
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        Debug::LogError("Screenshot: cannot write '" + file.string() + "'");
        return false;
    }
    return true;
}

int GlesRenderer::drawCalls() const { return _s->drawCalls; }

}  // namespace platform
