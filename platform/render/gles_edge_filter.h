#pragma once
// Smooth edges as a pass over the finished picture: the scene is drawn single-sampled into a
// texture of our own, then copied to the shown framebuffer through a filter that blends across
// the edges it finds in the picture's brightness (the well-known fast approximate kind). On a
// software renderer this costs one full-screen pass, where multisampling costs every sample of
// every triangle. Needs a current GLES 3 context for its whole life.

#include <GLES3/gl3.h>

namespace platform {

class GlesEdgeFilter {
public:
    GlesEdgeFilter() = default;
    ~GlesEdgeFilter();
    GlesEdgeFilter(const GlesEdgeFilter&) = delete;
    GlesEdgeFilter& operator=(const GlesEdgeFilter&) = delete;

    /// Builds the program; false, with an error line, when the context cannot.
    bool Init();
    /// A framebuffer of this size to draw the scene into; 0 (with the target freed) when the
    /// driver cannot make one.
    GLuint Fit(int width, int height);
    /// Filters the colour drawn into Fit's framebuffer into `shown` and leaves `shown` bound.
    void Apply(GLuint shown);
    void Free();

private:
    GLuint _program = 0, _vao = 0;
    GLint _texel = -1, _color = -1;
    GLuint _fbo = 0, _colorTexture = 0, _depth = 0;
    int _width = 0, _height = 0;
};

}  // namespace platform
