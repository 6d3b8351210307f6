#pragma once
// The engine without a window: the caller chooses every frame's time. Tests and the simulator
// drive the real objects through it, frame by frame.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/rect.h"
#include "platform/input/key_code.h"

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
        /// With audioDevice: hears every block the silent card plays, interleaved stereo at
        /// kAudioRate, so what a run played can be kept or checked. Called on the game thread.
        std::function<void(std::span<const float>)> audioTap;
    };

    /// Frames a second of the silent sound card.
    static constexpr int kAudioRate = 48000;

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

    // Input, seen from the next frame's input phase on. Positions are pixels from the bottom-left.
    void MouseMove(glm::vec2 position);
    /// Moves the mouse there, then presses the button (0 left, 1 right, 2 middle).
    void MouseDown(glm::vec2 position, int button = 0);
    /// Moves the mouse there, then releases the button.
    void MouseUp(glm::vec2 position, int button = 0);
    /// Down and up at one place: the press is seen in one frame, the release in the next.
    void Click(glm::vec2 position, int button = 0);
    void TouchDown(int fingerId, glm::vec2 position);
    void TouchMove(int fingerId, glm::vec2 position);
    void TouchUp(int fingerId, glm::vec2 position);
    void TouchCancel(int fingerId);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    /// Down, then up: the release is seen one frame after the press.
    void PressKey(KeyCode key);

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
