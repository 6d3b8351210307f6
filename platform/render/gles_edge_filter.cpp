/*
 * Runs a brightness-guided blur over a rendered picture as one full-screen triangle. Init must
 * succeed first, because Fit answers 0 without a program. Each frame the caller asks Fit for a
 * framebuffer, binds it and draws the scene, then calls Apply, which samples that framebuffer's
 * colour texture into the target it is given. The size kept by Fit also sets Apply's viewport and
 * texel step, so the two calls belong together.
 */
#include "platform/render/gles_edge_filter.h"

#include "platform/render/gles_shader_program.h"

namespace platform {
namespace {

// One triangle over the whole screen, from the vertex number alone.
const char* kVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Brightness of the four diagonal neighbours gives the edge's direction; two and four samples
// along it blend the pixel, the wider blend kept only while it stays within the neighbourhood's
// range. The neighbours are read unfiltered, which a software renderer does at a fraction of a
// filtered read's cost; flat areas (most of the ground and sky) leave after those five reads.
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uColor;
uniform vec2 uTexel;
out vec4 fragColor;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
const float kReduceMin = 1.0 / 128.0;
const float kReduceMul = 1.0 / 8.0;
const float kSpanMax = 8.0;
const float kThreshold = 0.125;
const float kThresholdMin = 1.0 / 16.0;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(uColor, 0) - 1;
    vec4 centre = texelFetch(uColor, p, 0);
    float lumaM = dot(centre.rgb, kLuma);
    float lumaNW = dot(texelFetch(uColor, clamp(p + ivec2(-1, -1), ivec2(0), last), 0).rgb, kLuma);
    float lumaNE = dot(texelFetch(uColor, clamp(p + ivec2(1, -1), ivec2(0), last), 0).rgb, kLuma);
    float lumaSW = dot(texelFetch(uColor, clamp(p + ivec2(-1, 1), ivec2(0), last), 0).rgb, kLuma);
    float lumaSE = dot(texelFetch(uColor, clamp(p + ivec2(1, 1), ivec2(0), last), 0).rgb, kLuma);
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
    if (lumaMax - lumaMin < max(kThreshold * lumaMax, kThresholdMin)) {
        fragColor = centre;
        return;
    }
    vec2 uv = gl_FragCoord.xy * uTexel;
    vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * 0.25 * kReduceMul, kReduceMin);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-kSpanMax), vec2(kSpanMax)) * uTexel;
    vec3 near = 0.5 * (texture(uColor, uv - dir / 6.0).rgb + texture(uColor, uv + dir / 6.0).rgb);
    vec3 wide = 0.5 * near + 0.25 * (texture(uColor, uv - dir * 0.5).rgb + texture(uColor, uv + dir * 0.5).rgb);
    float lumaWide = dot(wide, kLuma);
    fragColor = vec4((lumaWide < lumaMin || lumaWide > lumaMax) ? near : wide, centre.a);
}
)";

}  // namespace

GlesEdgeFilter::~GlesEdgeFilter() {
    Free();
    if (_program) glDeleteProgram(_program);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

// A failed link leaves the program at 0, which Fit tests, so a caller that ignores the result
// still gets no target. The vertex array stays empty: the shader makes its corners from
// gl_VertexID, where 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3).
bool GlesEdgeFilter::Init() {
    _program = LinkShaderProgram("GlesEdgeFilter", kVertex, kFragment);
    if (!_program) return false;
    _texel = glGetUniformLocation(_program, "uTexel");
    _color = glGetUniformLocation(_program, "uColor");
    glGenVertexArrays(1, &_vao);
    return true;
}

// Drops only what depends on the size and keeps the program and vertex array, so Fit can build a
// new target straight after. Zeroing the names makes a second call harmless.
void GlesEdgeFilter::Free() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_colorTexture) glDeleteTextures(1, &_colorTexture);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    _fbo = _colorTexture = _depth = 0;
    _width = _height = 0;
}

GLuint GlesEdgeFilter::Fit(int width, int height) {
    if (!_program || width <= 0 || height <= 0) return 0;
    // The usual frame ends here; only a change of size, or an earlier failure, rebuilds the
    // target.
    if (_fbo && width == _width && height == _height) return _fbo;
    Free();
    // Linear colour: the samples along an edge fall between pixels.
    glGenTextures(1, &_colorTexture);
    glBindTexture(GL_TEXTURE_2D, _colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There are no mipmaps, and the default minifying filter expects them: without this line the
    // texture would be incomplete and read as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The shader's widest samples lie up to 4 texels from the pixel (8 times 0.5), so near the
    // border they leave the picture; clamping repeats the edge pixel instead of wrapping to the
    // far side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Depth serves the scene's own drawing; the filter never reads it.
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    GLint previous = 0;
    // The caller's binding is put back before returning on either path, so the caller has to bind
    // the returned framebuffer itself.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colorTexture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    if (!complete) {
        Free();
        return 0;
    }
    // Recorded only once the framebuffer is complete; after a failure the size stays 0 and the
    // next call tries again.
    _width = width;
    _height = height;
    return _fbo;
}

void GlesEdgeFilter::Apply(GLuint shown) {
    glBindFramebuffer(GL_FRAMEBUFFER, shown);
    // A camera may have left a smaller viewport. The shader fetches the texel at gl_FragCoord, so
    // the picture must land at the origin and at its own size.
    glViewport(0, 0, _width, _height);
    // These three switches are restored at the end; the program, viewport and active texture unit
    // are not. Culling matters because the triangle is counter-clockwise, which counts as a back
    // face under the clockwise front faces the scene renderer sets.
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST), blend = glIsEnabled(GL_BLEND), cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(_program);
    // Turns pixel positions into texture coordinates: at width 1000 the step is 0.001, so the
    // pixel centre 500.5 reads at 0.5005.
    glUniform2f(_texel, 1.0f / float(_width), 1.0f / float(_height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _colorTexture);
    glUniform1i(_color, 0);
    glBindVertexArray(_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (depthTest) glEnable(GL_DEPTH_TEST);
    if (blend) glEnable(GL_BLEND);
    if (cull) glEnable(GL_CULL_FACE);
}

}  // namespace platform
