#pragma once
// The engine in a browser page (Emscripten): WebGL 2 through the GLES renderer, a frame per
// animation frame (never a blocking loop), touches with their ids, mouse and keys into Input,
// Web Audio pulling the mixer (started by the first touch, as browsers ask), the data folder
// kept in IndexedDB, and the page's life as the application's: hidden is pause and focus lost,
// the browser's back is the back key. The canvas is the 9:16 picture fitted into the page at
// the device's pixel ratio; the page around it shows as the bars do on the desktop.

#include <cstdint>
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

    /// Milliseconds of work of each frame run so far (the engine's frame with its drawing).
    const std::vector<double>& frameTimes() const { return _times; }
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
    std::vector<double> _times;
    std::function<void()> _afterFrame;
};

}  // namespace platform
