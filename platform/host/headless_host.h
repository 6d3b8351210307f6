#pragma once
// The engine without a window: the caller chooses every frame's time. Tests and the simulator
// drive the real objects through it, frame by frame.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/rect.h"

namespace platform {

class HeadlessHost {
public:
    struct Options {
        /// Scene to build first; empty: the registered first scene, or none (an empty world).
        std::string firstScene;
        /// Folder for preferences; empty: a fresh temporary folder removed with the host.
        std::filesystem::path dataDir;
        std::optional<std::uint32_t> seed;
        int screenWidth = 1080;
        int screenHeight = 1920;
        /// False: skip BeforeFirstScene functions (tests of the engine alone).
        bool runBeforeFirstScene = true;
        /// True: a silent sound card that plays each frame's share of audio, so clips end on
        /// time. Off for tests that pull the mixer themselves.
        bool audioDevice = false;
    };

    HeadlessHost();
    explicit HeadlessHost(Options options);
    /// Shuts the engine down (quit callbacks, saves) if it still runs, then resets it.
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    /// Resets the engine and builds the first scene; the first Step is frame 1.
    void Start();
    /// One frame of `seconds` (also the real clock's advance).
    void Step(float seconds = 1.0f / 60.0f);
    void StepFrames(int frames, float seconds = 1.0f / 60.0f);
    /// Frames of `frameSeconds` until `seconds` of real time have passed (the last one shorter).
    void AdvanceSeconds(float seconds, float frameSeconds = 1.0f / 60.0f);

    void SetFocus(bool hasFocus);
    void SetPause(bool paused);
    /// Delivers the quit event in one more frame; the engine then stops.
    void Quit();
    bool isRunning() const;

    void SetScreenSize(int width, int height);
    void SetSafeArea(const Rect& area);
    const std::filesystem::path& dataDir() const { return _dataDir; }

private:
    void PlayAudio(float seconds);

    Options _options;
    std::vector<float> _audioScratch;
    double _audioOwed = 0;
    std::filesystem::path _dataDir;
    bool _ownsDataDir = false;
    bool _started = false;
};

}  // namespace platform
