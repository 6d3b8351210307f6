#pragma once
// The engine in a browser page (Emscripten): WebGL 2 through the GLES renderer, a frame per
// animation frame (never a blocking loop), touches with their ids, mouse and keys into Input,
// Web Audio pulling the mixer (started by the first touch, as browsers ask), the data folder
// kept in IndexedDB, and the page's life as the application's: hidden is pause and focus lost,
// the browser's back is the back key. The canvas is the 9:16 picture fitted into the page at
// the device's pixel ratio; the page around it shows as the bars do on the desktop.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/rect.h"

namespace platform {

class WebHost {
public:
    struct Options {
        /// Scene to build first; empty: the registered first scene.
        std::string firstScene;
        /// Folder for preferences, kept in IndexedDB; empty: nothing is kept.
        std::filesystem::path dataDir = "/data";
        std::optional<std::uint32_t> seed;
        /// Samples per pixel for the scene's edges; 0 or 1: none.
        int multisample = 4;
        /// Without multisampling, edges smoothed by a pass over the picture instead (GlesEdgeFilter).
        bool edgeFilter = false;
        /// The largest device pixel ratio drawn at: a phone's 3 costs 2.25 times the pixels of 2.
        float maxPixelRatio = 3.0f;
        /// The canvas element, as a CSS selector.
        std::string canvas = "#canvas";
    };

    explicit WebHost(Options options);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    /// Reads the data folder from IndexedDB, then calls `ready` (the engine must not start before:
    /// the framework reads its records at start-up). Returns at once.
    static void LoadDataFolder(const std::filesystem::path& dataDir, std::function<void()> ready);

    /// Opens the WebGL 2 context and the page's events. False, with an error line, when it cannot.
    bool Open();
    /// Resets the engine and builds the first scene, then runs a frame each animation frame.
    void Run();
    /// Called after each frame (measurements, drivers); empty: nothing.
    void SetAfterFrame(std::function<void()> afterFrame) { _afterFrame = std::move(afterFrame); }

    /// Frames run so far.
    std::uint64_t frameCount() const { return _frameCount; }
    /// Milliseconds of work of frame `i` (the engine's frame with its drawing), counted from the
    /// first; empty once it is older than the last kKeptFrameTimes: a page may run for hours.
    std::optional<double> frameTime(std::uint64_t i) const {
        const std::uint64_t first = _frameCount - _times.size();
        if (i < first || i >= _frameCount) return std::nullopt;
        return _times[std::size_t(i - first)];
    }
    static constexpr std::size_t kKeptFrameTimes = 36000;  // ten minutes at 60 frames a second
    int drawableWidth() const { return _width; }
    int drawableHeight() const { return _height; }

private:
    struct Page;
    friend struct Page;
    bool Frame(double nowMs);
    void Fit();
    void DrawHook();
    void GuiHook();

    Options _options;
    std::unique_ptr<Page> _page;
    int _width = 0, _height = 0;
    double _lastMs = -1;
    bool _backRelease = false;
    std::deque<double> _times;
    std::uint64_t _frameCount = 0;
    std::function<void()> _afterFrame;
};

}  // namespace platform
