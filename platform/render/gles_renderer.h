#pragma once
// Draws the scene's cameras with OpenGL ES 3.0: lit meshes, blob shadows, the sky, then
// transparent meshes, lines and particles and world-space canvases, with distance fog and
// multisampled edges (see RenderSettings). Needs a current GLES 3 context for its whole life; the desktop host owns both.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace platform {

class GlesUiRenderer;

/// What one DrawScene sent to the GPU.
struct RenderStats {
    int drawCalls = 0;
    std::int64_t triangles = 0;
    /// Vertices shaded: each instance's mesh vertices, plus the flat geometry's.
    std::int64_t vertices = 0;
};

class GlesRenderer {
public:
    GlesRenderer();
    /// Frees its GL objects; the context must still be current.
    ~GlesRenderer();
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    /// Builds shaders and buffers. False, with an error line, when the context cannot.
    bool Init();
    /// Draws world-space canvases with each camera; null: none. Not owned; must outlive this.
    void SetUiRenderer(GlesUiRenderer* ui);
    /// Samples per pixel for the scene's edges (default 4; 0 or 1: none), capped at what the
    /// driver offers. Without a multisampled target the scene is drawn plain, with one warning.
    void SetMultisample(int samples);
    /// Samples per pixel of the last DrawScene; 0 when it drew without multisampling.
    int multisample() const;
    /// Without multisampling, smooths edges with a pass over the picture (see GlesEdgeFilter); off by default.
    void SetEdgeFilter(bool on);
    /// Whether the last DrawScene went through the edge filter.
    bool edgeFiltered() const;
    /// Every enabled camera in depth order into the current framebuffer of this pixel size;
    /// black when there is no camera. With multisampling the cameras draw into a target of its
    /// own, resolved into the current framebuffer, which stays bound. A lone camera resolves
    /// right after its opaque meshes and sky (colour and depth) and draws shadows, glass, lines,
    /// particles and world-space UI single-sampled; where the depth cannot be resolved, or with
    /// several cameras, everything is multisampled.
    void DrawScene(int width, int height);
    /// The framebuffer as RGBA rows, top row first.
    std::vector<std::uint8_t> ReadPixels(int width, int height) const;
    /// Writes RGBA rows (top first) as a PNG; false, with an error line, when it cannot.
    [[nodiscard]] static bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

    /// Counts of the last DrawScene.
    const RenderStats& stats() const;

private:
    struct State;
    std::unique_ptr<State> _s;
};

}  // namespace platform
