#pragma once
// Draws the scene's cameras with OpenGL ES 3.0: lit meshes, then transparent meshes, lines and
// particles and world-space canvases. Needs a current GLES 3 context for its whole life; the desktop host owns both.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace platform {

class GlesUiRenderer;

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
    /// Every enabled camera in depth order into the current framebuffer of this pixel size;
    /// black when there is no camera.
    void DrawScene(int width, int height);
    /// The framebuffer as RGBA rows, top row first.
    std::vector<std::uint8_t> ReadPixels(int width, int height) const;
    /// Writes RGBA rows (top first) as a PNG; false, with an error line, when it cannot.
    static bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

    /// Draw calls issued by the last DrawScene.
    int drawCalls() const;

private:
    struct State;
    std::unique_ptr<State> _s;
};

}  // namespace platform
