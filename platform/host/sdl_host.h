#pragma once
// The engine in a desktop window: SDL2 for the window, events and sound, OpenGL ES 3 for the
// picture. Window close is the application's quit (records are saved on the way out), focus
// and minimise are its focus and pause (nothing is drawn while minimised), F11 toggles full
// screen. The game sees a 9:16 portrait screen: in a window of another shape its picture is
// centred with dark bars beside it, and the pointer is mapped into it. The mouse is the player's
// finger (as the mouse of the input API), touches are touches, Escape and the phone's back key
// are KeyCode::Escape; all of it reaches the engine through Input's host side, as in headless.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/rect.h"
#include "platform/render/gles_renderer.h"

struct SDL_TouchFingerEvent;

namespace platform {

class SdlHost {
public:
    struct Options {
        int width = 540;
        int height = 960;
        /// Opens the window at the largest 9:16 size that fits the display's usable area instead
        /// of width x height.
        bool fitDisplay = false;
        bool vsync = true;
        /// Without vsync (or where the driver ignores it), frames are held to the display's rate.
        bool capFrameRate = true;
        /// False: the window stays hidden (probes).
        bool visible = true;
        std::string title = "Axe Defence";
        /// Scene to build first; empty: the registered first scene.
        std::string firstScene;
        /// Folder for preferences; empty: the preferences are not opened from disk.
        std::filesystem::path dataDir;
        std::optional<std::uint32_t> seed;
        /// Above 0: each frame advances the clocks by exactly this, whatever the real time
        /// (screenshots and measurements repeat themselves).
        float fixedFrameSeconds = 0;
        /// False: no sound device is opened.
        bool sound = true;
        /// Waits for the GPU at the end of each frame so drawing time is measured, not hidden.
        bool measure = false;
        /// Samples per pixel for the scene's edges; 0 or 1: none. Capped at what the driver offers.
        int multisample = 4;
        /// Without multisampling, edges smoothed by a pass over the picture instead (GlesEdgeFilter).
        bool edgeFilter = false;
    };

    /// Milliseconds per frame, split where the engine's frame hands over to drawing.
    struct FrameTime {
        double simulation = 0;
        double drawing = 0;
    };

    explicit SdlHost(Options options);
    /// Shuts the engine down (quit callbacks, saves) if it still runs, then closes the window.
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    /// Opens the window and its GLES 3 context. False, with an error line, when it cannot.
    bool Open();
    /// Resets the engine and builds the first scene. Needs Open.
    void Start();
    /// One frame: events, the engine's frame with drawing, then the picture shown. False once
    /// the application has quit.
    bool Frame();
    /// Frames until the application quits or `maxFrames` have run (negative: no limit).
    /// Returns the frames run.
    int Run(int maxFrames = -1);
    /// Delivers the quit event in one more frame.
    void Quit();

    /// The next frame's picture is kept before it is shown; read it with capture().
    void CaptureNextFrame() { _captureNext = true; }
    /// RGBA rows, top first, of the last captured frame; empty when none.
    const std::vector<std::uint8_t>& capture() const { return _capture; }
    [[nodiscard]] bool SaveCapture(const std::filesystem::path& file) const;

    /// The SDL video driver in use ("x11", "wayland", "offscreen", ...); empty before Open.
    std::string videoDriver() const;
    /// The window's drawing surface in pixels.
    int drawableWidth() const { return _width; }
    int drawableHeight() const { return _height; }
    /// The game's 9:16 picture within the drawing surface, in pixels from the bottom-left; the
    /// engine's Screen has its size.
    const Rect& playArea() const { return _play; }
    const std::vector<FrameTime>& frameTimes() const { return _times; }
    /// What the last frame's scene drawing sent to the GPU; zeros before the first frame.
    RenderStats renderStats() const;
    /// Samples per pixel the last frame's scene was drawn with; 0: none.
    int multisample() const;
    /// Whether the last frame's edges went through the edge filter.
    bool edgeFiltered() const;
    const std::filesystem::path& dataDir() const { return _options.dataDir; }

private:
    void PumpEvents();
    /// Window coordinates (top-left, points) to screen pixels (bottom-left).
    glm::vec2 WindowToPixels(int x, int y) const;
    void PostFinger(const SDL_TouchFingerEvent& finger, std::uint32_t type);
    void SyncSize();
    void ToggleFullScreen();
    void FitWindowToDisplay();
    /// Binds the target the game's picture is drawn into: the window, or the play area's own
    /// framebuffer when bars surround it.
    void BindPlayTarget();
    /// Copies the play area's picture into the window between its bars.
    void PresentPlayArea();
    void HoldFrameRate(std::uint64_t frameStart);
    void OpenAudio();
    void SetSoundPaused(bool paused);
    void DrawHook();
    void GuiHook();

    struct Sdl;
    Options _options;
    std::unique_ptr<Sdl> _sdl;
    int _width = 0, _height = 0;
    Rect _play;
    bool _started = false;
    bool _quitAsked = false;
    bool _fullScreen = false;
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } _windowed;  // where the window was before full screen
    bool _minimisedFrameRun = false;
    bool _captureNext = false;
    std::vector<std::uint8_t> _capture;
    std::vector<FrameTime> _times;
    double _drawMs = 0;
    std::uint64_t _lastCounter = 0;
};

}  // namespace platform
