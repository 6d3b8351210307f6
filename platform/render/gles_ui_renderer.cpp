#include "platform/render/gles_ui_renderer.h"

#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/type_ptr.hpp>
#include <glm/vec2.hpp>

#include "platform/app/debug.h"
#include "platform/render/gles_font.h"
#include "platform/render/texture2d.h"

namespace platform {
namespace {

const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aRadial;
uniform mat4 uToClip;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec4 vRadial;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    vRadial = aRadial;
    gl_Position = uToClip * vec4(aPosition, 1.0);
}
)";

// vShape: half width, half height, corner radius, mode (0 colour, 1 picture, 2 text).
// vRadial: a pie cut (centre in -1..1 of the rectangle, start angle, signed sweep; 0: none).
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in vec4 vRadial;
uniform sampler2D uImage;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (vShape.w > 1.5) {
        c.a *= texture(uFont, vUv).r;
    } else {
        if (vShape.w > 0.5) c *= texture(uImage, vUv);
        float r = vShape.z;
        if (r > 0.0) {
            vec2 q = abs(vLocal) - vShape.xy + vec2(r);
            float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
            float w = max(fwidth(d), 1e-4);
            c.a *= clamp(0.5 - d / w, 0.0, 1.0);
        }
        if (vRadial.w != 0.0) {
            vec2 v = vLocal / max(vShape.xy, vec2(1e-6)) - vRadial.xy;
            float turn = 6.28318530718;
            float a = atan(v.y, v.x) - vRadial.z;
            float along = mod(vRadial.w > 0.0 ? a : -a, turn);
            if (along > abs(vRadial.w)) discard;
        }
    }
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

struct UiVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local;
    glm::vec4 shape;
    glm::vec4 radial;
};

GLuint CompileStage(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        Debug::LogError(std::string("GlesUiRenderer: shader does not compile: ") + text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    int lastUsed = 0;
};

}  // namespace

struct GlesUiRenderer::State {
    GLuint program = 0, vao = 0, vbo = 0, white = 0;
    GLint toClip = -1;
    GlesFont* font = nullptr;
    std::vector<UiVertex> vertices;
    std::vector<GlesFont::Quad> glyphs;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    GLuint boundImage = 0;
    int frame = 0;

    GLuint TextureOf(const Texture2D* t) {
        if (!t) return white;
        GpuTexture& g = textures[t->id()];
        g.lastUsed = frame;
        if (!g.id) glGenTextures(1, &g.id);
        if (g.version != t->version()) {
            glBindTexture(GL_TEXTURE_2D, g.id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels().data());
            const GLint filter = t->filterLinear ? GL_LINEAR : GL_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            g.version = t->version();
        }
        return g.id;
    }

    void Flush() {
        if (vertices.empty()) return;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, boundImage ? boundImage : white);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(UiVertex)), vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
        vertices.clear();
    }

    void Quad(const UiItem& item, const Rect& r, const Rect& uv, const glm::vec4& shapeHalfRadiusMode, bool flipV) {
        const glm::vec2 half(r.width * 0.5f, r.height * 0.5f);
        // Pictures keep row 0 at the bottom; the font atlas runs top-down.
        const float v0 = flipV ? uv.yMax() : uv.y, v1 = flipV ? uv.y : uv.yMax();
        auto at = [&](float x, float y) {
            if (!item.hasTransform) return glm::vec3(x, y, 0);
            return glm::vec3(item.transform * glm::vec4(x, y, 0, 1));
        };
        const glm::vec4& color = item.color;
        const glm::vec4& radial = item.radialFill;
        const UiVertex a{at(r.x, r.y), {uv.x, v0}, color, -half, shapeHalfRadiusMode, radial};
        const UiVertex b{at(r.x, r.yMax()), {uv.x, v1}, color, {-half.x, half.y}, shapeHalfRadiusMode, radial};
        const UiVertex c{at(r.xMax(), r.yMax()), {uv.xMax(), v1}, color, half, shapeHalfRadiusMode, radial};
        const UiVertex d{at(r.xMax(), r.y), {uv.xMax(), v0}, color, {half.x, -half.y}, shapeHalfRadiusMode, radial};
        vertices.insert(vertices.end(), {a, b, c, a, c, d});
    }

    void Item(const UiItem& item) {
        if (item.color.a <= 0) return;
        if (item.kind == UiItem::Kind::Text) {
            if (!font || !font->loaded()) return;
            glyphs.clear();
            font->Layout(item, glyphs);
            for (const GlesFont::Quad& q : glyphs) Quad(item, q.rect, q.uv, {0, 0, 0, 2}, true);
            return;
        }
        const GLuint image = item.texture ? TextureOf(item.texture) : 0;
        if (image && image != boundImage) {
            Flush();
            boundImage = image;
        }
        const float radius = std::min(item.radius, std::min(item.rect.width, item.rect.height) * 0.5f);
        Quad(item, item.rect, item.uv, {item.rect.width * 0.5f, item.rect.height * 0.5f, std::max(0.0f, radius), image ? 1 : 0}, false);
    }
};

GlesUiRenderer::GlesUiRenderer() : _s(std::make_unique<State>()) {}

GlesUiRenderer::~GlesUiRenderer() {
    for (auto& [id, g] : _s->textures) glDeleteTextures(1, &g.id);
    if (_s->white) glDeleteTextures(1, &_s->white);
    if (_s->vao) glDeleteVertexArrays(1, &_s->vao);
    if (_s->vbo) glDeleteBuffers(1, &_s->vbo);
    if (_s->program) glDeleteProgram(_s->program);
}

bool GlesUiRenderer::Init(GlesFont* font) {
    _s->font = font;
    GLuint vs = CompileStage(GL_VERTEX_SHADER, kVertex), fs = CompileStage(GL_FRAGMENT_SHADER, kFragment);
    if (!vs || !fs) return false;
    _s->program = glCreateProgram();
    glAttachShader(_s->program, vs);
    glAttachShader(_s->program, fs);
    glLinkProgram(_s->program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_s->program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Debug::LogError("GlesUiRenderer: shaders do not link");
        return false;
    }
    _s->toClip = glGetUniformLocation(_s->program, "uToClip");
    glUseProgram(_s->program);
    glUniform1i(glGetUniformLocation(_s->program, "uImage"), 0);
    glUniform1i(glGetUniformLocation(_s->program, "uFont"), 1);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_s->white);
    glBindTexture(GL_TEXTURE_2D, _s->white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &_s->vao);
    glGenBuffers(1, &_s->vbo);
    glBindVertexArray(_s->vao);
    glBindBuffer(GL_ARRAY_BUFFER, _s->vbo);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, local)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, shape)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, radial)));
    glBindVertexArray(0);
    return true;
}

void GlesUiRenderer::Draw(const UiDrawList& list, int width, int height) {
    ++_s->frame;
    if (list.layers.empty()) return;
    glUseProgram(_s->program);
    glBindVertexArray(_s->vao);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _s->font && _s->font->loaded() ? _s->font->texture() : _s->white);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    for (const UiLayer& layer : list.layers) {
        const Rect& v = layer.viewport;
        if (v.width > 0 && v.height > 0) glViewport(GLint(v.x), GLint(v.y), GLsizei(v.width), GLsizei(v.height));
        else glViewport(0, 0, width, height);
        if (layer.depthTest) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
        glUniformMatrix4fv(_s->toClip, 1, GL_FALSE, glm::value_ptr(layer.toClip));
        _s->boundImage = 0;
        for (const UiItem& item : layer.items) _s->Item(item);
        _s->Flush();
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // Pictures not drawn for a while are let go.
    if (_s->frame % 300 != 0) return;
    for (auto it = _s->textures.begin(); it != _s->textures.end();) {
        if (_s->frame - it->second.lastUsed > 300) {
            glDeleteTextures(1, &it->second.id);
            it = _s->textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
