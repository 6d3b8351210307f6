/*
 * Turns a list of UI layers into triangles and draws them in batches. Draw sets the blend state,
 * then feeds each layer's items to Item, which picks a feature mix and a picture and appends quads
 * to one shared vertex list. Flush sends that list with the program, matrix and picture current at
 * that moment, so it has to run before any of those change. Programs are built on first use and
 * pictures uploaded when their version changes, and both are cached in State. Init must have
 * succeeded before Draw is called.
 */
#include "platform/render/gles_ui_renderer.h"

#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/type_ptr.hpp>
#include <glm/vec2.hpp>

#include "platform/app/debug.h"
#include "platform/render/gles_font.h"
#include "platform/render/gles_shader_program.h"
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

// vShape: half width, half height, corner radius. vRadial: a pie cut (centre in -1..1 of the
// rectangle, start angle, signed sweep). The software rasteriser runs every branch of a shader
// for every pixel, so each mix of features gets its own program instead of branching.
const char* kFragmentBody = R"(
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
#ifdef TEXT
    c.a *= texture(uFont, vUv).r;
#endif
#ifdef PICTURE
    c *= texture(uImage, vUv);
#endif
#ifdef ROUNDED
    vec2 q = abs(vLocal) - vShape.xy + vec2(vShape.z);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    c.a *= clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
#endif
#ifdef RADIAL
    vec2 v = vLocal / max(vShape.xy, vec2(1e-6)) - vRadial.xy;
    float a = atan(v.y, v.x) - vRadial.z;
    if (mod(vRadial.w > 0.0 ? a : -a, 6.28318530718) > abs(vRadial.w)) discard;
#endif
    fragColor = c;
}
)";

// Bits that combine into an index into State::programs. kFeatureMixes is not a bit but the table
// size: four bits give 16 mixes, so a new feature has to double it.
enum Feature { kPicture = 1, kRounded = 2, kRadial = 4, kText = 8, kFeatureMixes = 16 };

// Shape and radial values are repeated in each vertex rather than set as uniforms, so items of
// different sizes, radii and cuts can share one draw call.
struct UiVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local;
    glm::vec4 shape;
    glm::vec4 radial;
};

struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    int lastUsed = 0;
};

// `failed` remembers a mix that did not build, so it is tried and logged once instead of at each
// flush.
struct Program {
    GLuint id = 0;
    GLint toClip = -1;
    bool failed = false;
};

// The version directive has to come first in GLSL ES source, so the defines go between it and the
// shared body. The sampler units are set once because a program keeps its uniform values. A mix
// that leaves a sampler out gets location -1, which glUniform1i ignores.
GLuint LinkProgram(int features) {
    std::string fragment = "#version 300 es\n";
    if (features & kPicture) fragment += "#define PICTURE\n";
    if (features & kRounded) fragment += "#define ROUNDED\n";
    if (features & kRadial) fragment += "#define RADIAL\n";
    if (features & kText) fragment += "#define TEXT\n";
    fragment += kFragmentBody;
    const GLuint program = LinkShaderProgram("GlesUiRenderer", kVertex, fragment.c_str());
    if (!program) return 0;
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uImage"), 0);
    glUniform1i(glGetUniformLocation(program, "uFont"), 1);
    return program;
}

}  // namespace

struct GlesUiRenderer::State {
    Program programs[kFeatureMixes];
    GLuint vao = 0, vbo = 0, white = 0;
    glm::mat4 toClip{1.0f};
    int features = 0;  // of the vertices waiting to be drawn
    GlesFont* font = nullptr;
    std::vector<UiVertex> vertices;
    std::vector<GlesFont::Quad> glyphs;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    GLuint boundImage = 0;
    int frame = 0;

    // Returns the GL name for a picture, uploading its pixels again only when the version differs
    // from the one last uploaded. Stamping lastUsed on each request keeps the entry from being
    // dropped by the sweep at the end of Draw.
    GLuint TextureOf(const Texture2D* t) {
        if (!t) return white;
        GpuTexture& g = textures[t->id()];
        g.lastUsed = frame;
        if (!g.id) glGenTextures(1, &g.id);
        if (g.version != t->version()) {
            glBindTexture(GL_TEXTURE_2D, g.id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels().data());
            // No mipmaps are uploaded, so the minifying filter must be a plain one. GL's default
            // filter expects mipmaps and would leave the texture incomplete.
            const GLint filter = t->filterLinear ? GL_LINEAR : GL_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            g.version = t->version();
        }
        return g.id;
    }

    Program* ProgramFor(int mix) {
        Program& p = programs[mix];
        if (!p.id && !p.failed) {
            p.id = LinkProgram(mix);
            p.failed = p.id == 0;
            if (p.id) p.toClip = glGetUniformLocation(p.id, "uToClip");
        }
        return p.id ? &p : nullptr;
    }

    // Draws the waiting vertices and empties the list. If the program for this mix did not build,
    // the vertices are dropped, so they cannot leak into the next batch under another mix.
    void Flush() {
        if (vertices.empty()) return;
        Program* program = ProgramFor(features);
        if (!program) {
            vertices.clear();
            return;
        }
        glUseProgram(program->id);
        glUniformMatrix4fv(program->toClip, 1, GL_FALSE, glm::value_ptr(toClip));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, boundImage ? boundImage : white);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(UiVertex)), vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
        vertices.clear();
    }

    // Appends two triangles for one rectangle. `local` runs from -half to +half across it, giving
    // the fragment shader each pixel's offset from the centre whatever the item's transform does
    // to the positions.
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
        // With y up, the corners are a bottom left, b top left, c top right and d bottom right;
        // the triangles share the diagonal from a to c.
        vertices.insert(vertices.end(), {a, b, c, a, c, d});
    }

    // Vertices already waiting were built for the old mix, so they are flushed before `features`
    // changes.
    void Use(int mix) {
        if (mix == features) return;
        Flush();
        features = mix;
    }

    void Item(const UiItem& item) {
        if (item.color.a <= 0) return;
        if (item.kind == UiItem::Kind::Text) {
            // Without a loaded font, text is skipped and the waiting batch is left untouched.
            if (!font || !font->loaded()) return;
            glyphs.clear();
            font->Layout(item, glyphs);
            Use(kText);
            for (const GlesFont::Quad& q : glyphs) Quad(item, q.rect, q.uv, {0, 0, 0, 0}, true);
            return;
        }
        const GLuint image = item.texture ? TextureOf(item.texture) : 0;
        // The radius is held between 0 and half the shorter side: a 100 by 20 rectangle asking for
        // 30 gets 10. A negative one becomes 0 and selects the cheaper square-cornered program.
        const float radius = std::max(0.0f, std::min(item.radius, std::min(item.rect.width, item.rect.height) * 0.5f));
        // A rounded picture gives 1 | 2 = 3. A sweep of 0 means no pie cut, so the whole rectangle
        // shows; the RADIAL program would discard nearly all of it.
        Use((image ? kPicture : 0) | (radius > 0 ? kRounded : 0) | (item.radialFill.w != 0 ? kRadial : 0));
        // The vertices still waiting belong to the previous picture, so they are drawn before
        // boundImage moves on. Items without a picture leave boundImage alone and do not split the
        // batch here.
        if (image && image != boundImage) {
            Flush();
            boundImage = image;
        }
        // The shader measures the distance to the rounded edge from these values. For 100 by 40
        // with radius 10, local (50, 0) gives q = (10, -10) and d = 0, which is half coverage,
        // while the corner (50, 20) gives q = (10, 10) and d = 4.1, which is fully outside when d
        // changes by about 1 per pixel.
        Quad(item, item.rect, item.uv, {item.rect.width * 0.5f, item.rect.height * 0.5f, radius, 0}, false);
    }
};

GlesUiRenderer::GlesUiRenderer() : _s(std::make_unique<State>()) {}

// Ids still 0 after an Init that stopped early are skipped.
GlesUiRenderer::~GlesUiRenderer() {
    for (auto& [id, g] : _s->textures) glDeleteTextures(1, &g.id);
    if (_s->white) glDeleteTextures(1, &_s->white);
    if (_s->vao) glDeleteVertexArrays(1, &_s->vao);
    if (_s->vbo) glDeleteBuffers(1, &_s->vbo);
    for (Program& p : _s->programs)
        if (p.id) glDeleteProgram(p.id);
}

bool GlesUiRenderer::Init(GlesFont* font) {
    _s->font = font;
    // The program with every feature proves the shaders build here; the others follow on use.
    if (!_s->ProgramFor(kPicture | kRounded | kRadial | kText)) return false;

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_s->white);
    glBindTexture(GL_TEXTURE_2D, _s->white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &_s->vao);
    glGenBuffers(1, &_s->vbo);
    glBindVertexArray(_s->vao);
    // Each attribute pointer records the buffer bound at that moment, so the buffer is bound
    // first. Flush can then replace the buffer's contents without setting the layout again.
    glBindBuffer(GL_ARRAY_BUFFER, _s->vbo);
    // The attribute numbers and sizes below must match the locations in kVertex and the fields of
    // UiVertex; a field added in one place is needed in all three.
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
    // Counts Draw calls, not displayed frames: two calls in one frame advance it by two, and the
    // picture cache ages by this count.
    ++_s->frame;
    if (list.layers.empty()) return;
    glBindVertexArray(_s->vao);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _s->font && _s->font->loaded() ? _s->font->texture() : _s->white);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that an opaque target stays opaque: source alpha 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Quad's triangles run clockwise with y up, which GL's default winding treats as back faces,
    // so culling would remove them.
    glDisable(GL_CULL_FACE);
    // Layers may be tested against the scene's depth but write none, so overlapping items at the
    // same depth do not hide each other.
    glDepthMask(GL_FALSE);
    for (const UiLayer& layer : list.layers) {
        const Rect& v = layer.viewport;
        if (v.width > 0 && v.height > 0) glViewport(GLint(v.x), GLint(v.y), GLsizei(v.width), GLsizei(v.height));
        else glViewport(0, 0, width, height);
        if (layer.depthTest) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
        _s->toClip = layer.toClip;
        _s->boundImage = 0;
        for (const UiItem& item : layer.items) _s->Item(item);
        // The layer's last batch must go out before the next layer changes the matrix, viewport or
        // depth test.
        _s->Flush();
    }
    // Depth writes come back on because a later depth clear also obeys this mask. The viewport,
    // depth test and culling stay as they were last set.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // Pictures not drawn for a while are let go.
    if (_s->frame % 300 != 0) return;
    // A picture last used at count 299 is deleted at 600, since 301 > 300; one last used at 300
    // stays until a later sweep. Erasing returns the next iterator, so only the other branch
    // advances.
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
