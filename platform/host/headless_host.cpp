/*
 * Runs the engine with frame times given by the caller instead of a clock. Start resets the
 * engine, applies the options and builds the first scene; Step starts it if needed and runs one
 * frame. Input calls and focus or pause changes are only posted, so they take effect in a later
 * Step. With the audio device option, Step also pulls that frame's share of sound from the mixer.
 */
#include "platform/host/headless_host.h"

#include <cstdlib>
#include <system_error>

#include "platform/app/application.h"
#include "platform/app/random.h"
#include "platform/app/screen.h"
#include "platform/audio/audio_mixer.h"
#include "platform/frame/engine.h"
#include "platform/input/input.h"
#include "platform/io/player_prefs.h"
#include "platform/scene/scene_manager.h"

namespace platform {
namespace {

std::filesystem::path MakeTempDir() {
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    // mkdtemp overwrites the six X characters in place, so after success the string holds the name
    // of the folder it created.
    std::string pattern = (base / "axe-defence-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return base / "axe-defence";
    return pattern;
}

}  // namespace

HeadlessHost::HeadlessHost() : HeadlessHost(Options{}) {}

HeadlessHost::HeadlessHost(Options options) : _options(std::move(options)) {
    if (_options.dataDir.empty()) {
        _dataDir = MakeTempDir();
        // The destructor removes the folder only when this is set; a folder named by the caller
        // stays.
        _ownsDataDir = true;
    } else {
        _dataDir = _options.dataDir;
    }
}

HeadlessHost::~HeadlessHost() {
    Engine& engine = Engine::Get();
    // Reset alone runs no quit callbacks and saves nothing, so Shutdown must come first.
    if (engine.isRunning()) engine.Shutdown();
    engine.Reset();
    if (_ownsDataDir) {
        std::error_code ec;
        // Last, once Shutdown has saved the preferences and Reset has closed them. The error code
        // overload reports failure without throwing from a destructor.
        std::filesystem::remove_all(_dataDir, ec);
    }
}

void HeadlessHost::Start() {
    Engine& engine = Engine::Get();
    if (engine.isRunning()) engine.Shutdown();
    engine.Reset();
    // The options go in after Reset, which would undo them, and before engine.Start, so the first
    // scene is built with them.
    Screen::SetSize(_options.screenWidth, _options.screenHeight);
    Application::SetPersistentDataPath(_dataDir.string());
    PlayerPrefs::Open(_dataDir.string());
    if (_options.seed) Random::InitState(*_options.seed);
    if (!_options.runBeforeFirstScene) ClearBeforeFirstScene();
    if (!_options.firstScene.empty()) SceneManager::SetFirstScene(_options.firstScene);
    if (_options.audioDevice) AudioMixer::Main().SetOutputRate(kAudioRate);
    _audioOwed = 0;
    engine.Start();
    _started = true;
}

void HeadlessHost::PlayAudio(float seconds) {
    // Carries the fraction of a sample frame over, so rounding does not drift. Steps of 1/70 s owe
    // 685.71 frames each: the first plays 685 and keeps 0.71, the second plays 686.
    _audioOwed += double(seconds) * kAudioRate;
    const int frames = static_cast<int>(_audioOwed);
    if (frames <= 0) return;
    _audioOwed -= frames;
    // Two floats a frame, left and right.
    _audioScratch.resize(static_cast<std::size_t>(frames) * 2);
    AudioMixer::Main().Pull(_audioScratch.data(), frames);
    if (_options.audioTap) _options.audioTap(_audioScratch);
}

void HeadlessHost::Step(float seconds) {
    if (!_started) Start();
    Engine::Get().RunFrame(seconds);
    // The frame that delivers a quit plays no sound.
    if (_options.audioDevice && isRunning()) PlayAudio(seconds);
}

void HeadlessHost::StepFrames(int frames, float seconds) {
    for (int i = 0; i < frames && isRunning(); ++i) Step(seconds);
}

void HeadlessHost::AdvanceSeconds(float seconds, float frameSeconds) {
    if (frameSeconds <= 0) frameSeconds = 1.0f / 60.0f;
    double left = seconds;
    // Rounding dt to float can leave a tiny remainder, which must not become a frame of its own.
    // 0.05 s in frames of 0.02 gives 0.02, 0.02 and 0.01.
    while (left > 1e-9 && isRunning()) {
        const float dt = static_cast<float>(std::min<double>(frameSeconds, left));
        Step(dt);
        left -= dt;
    }
}

void HeadlessHost::SetFocus(bool hasFocus) { Engine::Get().PostFocus(hasFocus); }
void HeadlessHost::SetPause(bool paused) { Engine::Get().PostPause(paused); }

void HeadlessHost::Quit() {
    Engine::Get().PostQuit();
    // A frame of zero length, just to deliver the event.
    Step(0);
}

// True before Start as well, so that StepFrames and AdvanceSeconds enter their loops and the first
// Step can start the engine.
bool HeadlessHost::isRunning() const { return !_started || Engine::Get().isRunning(); }

void HeadlessHost::MouseMove(glm::vec2 position) { Input::PostMouseMove(position); }

void HeadlessHost::MouseDown(glm::vec2 position, int button) {
    Input::PostMouseMove(position);
    Input::PostMouseButton(button, true);
}

void HeadlessHost::MouseUp(glm::vec2 position, int button) {
    Input::PostMouseMove(position);
    Input::PostMouseButton(button, false);
}

void HeadlessHost::Click(glm::vec2 position, int button) {
    MouseDown(position, button);
    Input::PostMouseButton(button, false);
}

void HeadlessHost::TouchDown(int fingerId, glm::vec2 position) { Input::PostTouch(fingerId, TouchEvent::Down, position); }
void HeadlessHost::TouchMove(int fingerId, glm::vec2 position) { Input::PostTouch(fingerId, TouchEvent::Move, position); }
void HeadlessHost::TouchUp(int fingerId, glm::vec2 position) { Input::PostTouch(fingerId, TouchEvent::Up, position); }
void HeadlessHost::TouchCancel(int fingerId) { Input::PostTouch(fingerId, TouchEvent::Cancel, {}); }
void HeadlessHost::KeyDown(KeyCode key) { Input::PostKey(key, true); }
void HeadlessHost::KeyUp(KeyCode key) { Input::PostKey(key, false); }

void HeadlessHost::PressKey(KeyCode key) {
    Input::PostKey(key, true);
    Input::PostKey(key, false);
}

void HeadlessHost::SetScreenSize(int width, int height) {
    // Kept in the options so that a later Start uses the new size again.
    _options.screenWidth = width;
    _options.screenHeight = height;
    Screen::SetSize(width, height);
}

void HeadlessHost::SetSafeArea(const Rect& area) { Screen::SetSafeArea(area); }

}  // namespace platform
