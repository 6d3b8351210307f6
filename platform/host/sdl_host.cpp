/*
 * Runs the engine in an SDL window with an OpenGL ES 3 context, a sound device and real input.
 * Open creates the window and the renderers, Start resets the engine and builds the first scene,
 * and Frame then does one round: pump events, run the engine's frame, present, swap, and hold the
 * frame rate. Drawing happens inside the engine's frame, through two hooks that reach the host by
 * g_current. The game sees just a centred 9:16 play area, so pointer positions are shifted into it
 * and bars are painted around it.
 */
#include "platform/host/sdl_host.h"

#include <SDL.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <map>
#include <string>

#include <glm/vec2.hpp>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "platform/app/screen.h"
#include "platform/audio/audio_mixer.h"
#include "platform/frame/engine.h"
#include "platform/input/input.h"
#include "platform/io/player_prefs.h"
#include "platform/render/canvas_draw_builder.h"
#include "platform/render/gles_font.h"
#include "platform/render/gles_renderer.h"
#include "platform/render/gles_ui_renderer.h"
#include "platform/render/gui.h"
#include "platform/scene/scene_manager.h"

namespace platform {
namespace {

// The host the engine's draw hooks call. Start sets it, so the host started last does the drawing.
SdlHost* g_current = nullptr;

double Ms(std::uint64_t from, std::uint64_t to) {
    return double(to - from) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

// The largest 9:16 rectangle inside w x h, centred; the whole surface when it is 9:16 already
// (to a pixel), so a portrait window of the right shape draws straight into the window.
Rect PlayAreaOf(int w, int h) {
    // A surface without area is passed back as it is, which keeps the arithmetic below to positive
    // sizes.
    if (w <= 0 || h <= 0) return {0, 0, float(w), float(h)};
    int pw = w, ph = h;
    // Cross-multiplied in 64 bits, so the shapes are compared without rounding or overflow. For
    // 1920 x 1080, 30720 > 9720 means too wide, and pw becomes 607.
    if (std::int64_t(w) * 16 > std::int64_t(h) * 9) pw = std::max(1, int(std::int64_t(h) * 9 / 16));
    else ph = std::max(1, int(std::int64_t(w) * 16 / 9));
    // 1080 x 1921 gives ph = 1920, one pixel short, and so counts as the whole surface.
    if (w - pw <= 1 && h - ph <= 1) return {0, 0, float(w), float(h)};
    // The halves are integer divisions, so the area starts on a whole pixel: (1920 - 607) / 2 =
    // 656.
    return {float((w - pw) / 2), float((h - ph) / 2), float(pw), float(ph)};
}

// Beside the play area.
constexpr float kBars[3] = {0.06f, 0.065f, 0.08f};

// SDL's key symbols to the engine's key numbers; None for keys the game never asks about.
KeyCode ToKeyCode(SDL_Keycode k) {
    // Letters and digits are cast straight across, so KeyCode has to give them the same numbers as
    // SDL. The function keys below need only be consecutive in both.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) return static_cast<KeyCode>(k);
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        // The phone's back key is the game's Escape.
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RALT: return KeyCode::RightAlt;
        case SDLK_LALT: return KeyCode::LeftAlt;
        default: return KeyCode::None;
    }
}

int ToButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        // PumpEvents drops a button that maps to -1.
        default: return -1;
    }
}

}  // namespace

// The SDL and GL state of one host. The GL objects belong to `context` and must be freed while it
// is current.
struct SdlHost::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlesRenderer> renderer;
    std::unique_ptr<GlesFont> font;
    std::unique_ptr<GlesUiRenderer> ui;
    UiDrawList overlay;
    // SDL's finger ids to small ones, reused once a finger lifts, as phones number touches.
    std::map<SDL_FingerID, int> fingers;
    bool videoInit = false;
    SDL_AudioDeviceID audio = 0;
    // The play area's own picture, when bars surround it.
    GLuint playFbo = 0, playColor = 0, playDepth = 0;
    // The size the buffers of playFbo were made with; BindPlayTarget makes new ones when the play
    // area no longer matches it.
    int playWidth = 0, playHeight = 0;

    // Needs the host's context current. Zeroing the names makes a second call harmless and tells
    // PresentPlayArea that there is nothing to copy.
    void FreePlayTarget() {
        if (playFbo) glDeleteFramebuffers(1, &playFbo);
        if (playColor) glDeleteRenderbuffers(1, &playColor);
        if (playDepth) glDeleteRenderbuffers(1, &playDepth);
        playFbo = playColor = playDepth = 0;
        playWidth = playHeight = 0;
    }
};

namespace {

// SDL calls this on its audio thread. `len` is in bytes and Pull takes frames of one float per
// channel: with two channels, 4096 bytes are 512 frames.
void FeedAudio(void*, Uint8* stream, int len) {
    AudioMixer::Main().Pull(reinterpret_cast<float*>(stream), len / int(AudioMixer::kChannels * sizeof(float)));
}

}  // namespace

// The function-local statics register the hooks once, however many hosts are made. The lambdas go
// through g_current instead of capturing this, so they hold no pointer to a host that is gone.
SdlHost::SdlHost(Options options) : _options(std::move(options)), _sdl(std::make_unique<Sdl>()) {
    // Drawing runs inside the engine's frame, at its draw phase; hooks stay for the process.
    static const int drawHook = Engine::AddHook(EnginePhase::Draw, [] {
        if (g_current) g_current->DrawHook();
    });
    static const int guiHook = Engine::AddHook(EnginePhase::AfterGui, [] {
        if (g_current) g_current->GuiHook();
    });
    (void)drawHook;
    (void)guiHook;
}

// Takes things down in reverse: the engine first, while the window and context still exist, then
// the sound device, so that FeedAudio is no longer called, then the GL objects, their context and
// the window.
SdlHost::~SdlHost() {
    Engine& engine = Engine::Get();
    if (_started) {
        if (engine.isRunning()) engine.Shutdown();
        engine.Reset();
    }
    // Another host may have started since; its claim on the hooks is left alone.
    if (g_current == this) g_current = nullptr;
    if (_sdl->audio) {
        SDL_CloseAudioDevice(_sdl->audio);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (_sdl->context) {
        // GL deletes act on the current context, which may be another host's at this point.
        SDL_GL_MakeCurrent(_sdl->window, _sdl->context);
        _sdl->FreePlayTarget();
        _sdl->ui.reset();
        _sdl->font.reset();
        _sdl->renderer.reset();
        SDL_GL_DeleteContext(_sdl->context);
    }
    if (_sdl->window) SDL_DestroyWindow(_sdl->window);
    if (_sdl->videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlHost::Open() {
    if (_sdl->window) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("SdlHost: no video: ") + SDL_GetError());
        return false;
    }
    _sdl->videoInit = true;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= _options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    _sdl->window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, _options.width), std::max(1, _options.height), flags);
    if (!_sdl->window) {
        Debug::LogError(std::string("SdlHost: cannot open a window: ") + SDL_GetError());
        return false;
    }
    if (_options.fitDisplay) FitWindowToDisplay();
    _sdl->context = SDL_GL_CreateContext(_sdl->window);
    if (!_sdl->context) {
        Debug::LogError(std::string("SdlHost: no OpenGL ES 3 context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(_sdl->window, _sdl->context);
    // Adaptive vsync where the driver has it, plain vsync otherwise.
    if (_options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!_options.vsync) SDL_GL_SetSwapInterval(0);
    _sdl->renderer = std::make_unique<GlesRenderer>();
    if (!_sdl->renderer->Init()) return false;
    _sdl->renderer->SetMultisample(_options.multisample);
    _sdl->renderer->SetEdgeFilter(_options.edgeFilter);
    // Without the font the game still runs; its text is missing and the log says why.
    _sdl->font = std::make_unique<GlesFont>();
    const std::filesystem::path fonts = std::filesystem::path(AXE_ASSETS_DIR) / "fonts";
    _sdl->font->Load(fonts / "DejaVuSans.ttf", fonts / "DejaVuSans-Bold.ttf");
    _sdl->ui = std::make_unique<GlesUiRenderer>();
    if (!_sdl->ui->Init(_sdl->font.get())) return false;
    // The scene renderer gets the UI renderer as a raw pointer, as the UI renderer got the font;
    // _sdl owns all three and has to outlive their use.
    _sdl->renderer->SetUiRenderer(_sdl->ui.get());
    // Reads the size from the drawable, not from the options: on a high-density display it has
    // more pixels than the window has units.
    SyncSize();
    if (_options.sound) OpenAudio();
    return true;
}

// Empty before video is up, and also when SDL names no driver.
std::string SdlHost::videoDriver() const {
    const char* name = _sdl->videoInit ? SDL_GetCurrentVideoDriver() : nullptr;
    return name ? name : "";
}

// Failures are only warnings. They leave `audio` at 0, which SetSoundPaused and the destructor
// take to mean that there is no device.
void SdlHost::OpenAudio() {
    // A machine without a sound card still plays, silently.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("SdlHost: no sound: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = 512;
    want.callback = FeedAudio;
    AudioMixer::Main();  // first touch on the game thread, before the device pulls
    // Only the rate may differ from what was asked. SDL converts the sample format and channel
    // count if it must, so FeedAudio can rely on floats in kChannels channels.
    _sdl->audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!_sdl->audio) {
        Debug::LogWarning(std::string("SdlHost: no sound device: ") + SDL_GetError());
        // The destructor quits the audio subsystem only when a device is open, so it is undone
        // here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // A device opens paused. The mixer learns the real rate, say 44100 instead of 48000, before
    // the first callback asks it for samples.
    AudioMixer::Main().SetOutputRate(have.freq);
    SDL_PauseAudioDevice(_sdl->audio, 0);
}

// While paused, SDL plays silence and does not call FeedAudio, so nothing is pulled from the
// mixer.
void SdlHost::SetSoundPaused(bool paused) {
    if (_sdl->audio) SDL_PauseAudioDevice(_sdl->audio, paused ? 1 : 0);
}

namespace {
// Title bars of the usual desktops run 24 to 38 px.
constexpr int kUsualTitleBar = 38;
}  // namespace

// Gives the window the largest 9:16 size that fits the usable desktop along with its borders. With
// 1920 x 1040 usable and no borders reported, the allowances leave 1916 x 1000, and the window
// becomes 562 x 1000.
void SdlHost::FitWindowToDisplay() {
    // A negative index means that SDL could not tell; the first display is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(_sdl->window));
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    // The title bar and borders sit outside the window's size. Before the window manager has
    // framed the window it reports them as missing or as nothing at all (a 768 px screen then
    // got a window whose bottom lay below it): allow for a usual title bar in both cases.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(_sdl->window, &top, &left, &bottom, &right) != 0 || top <= 0) {
        top = std::max(top, kUsualTitleBar);
        left = std::max(left, 2);
        right = std::max(right, 2);
        bottom = std::max(bottom, 2);
    }
    const int roomW = usable.w - left - right, roomH = usable.h - top - bottom;
    // With hardly any room left, the window keeps the size it was created with.
    if (roomW < 16 || roomH < 16) return;
    int h = roomH, w = h * 9 / 16;
    if (w > roomW) {
        w = roomW;
        h = w * 16 / 9;
    }
    SDL_SetWindowSize(_sdl->window, w, h);
    // The position is that of the window's content, so the left border and title bar are added to
    // keep the frame itself on the desktop.
    SDL_SetWindowPosition(_sdl->window, usable.x + left + (roomW - w) / 2, usable.y + top + (roomH - h) / 2);
}

// Brings the drawable size, the play area and Screen into step. Screen is given the play area's
// size, not the window's, so the game lays itself out without the bars. An unchanged size returns
// early, which lets several resize events in a row cost little.
void SdlHost::SyncSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_sdl->window, &w, &h);
    const Rect play = PlayAreaOf(w, h);
    if (w == _width && h == _height && play == _play) return;
    _width = w;
    _height = h;
    _play = play;
    Screen::SetSize(int(play.width), int(play.height));
}

// Leaves bound the framebuffer that the game's picture goes to: the window itself when the play
// area fills it, otherwise an offscreen target of the play area's size that PresentPlayArea copies
// later.
void SdlHost::BindPlayTarget() {
    const int pw = int(_play.width), ph = int(_play.height);
    if (pw == _width && ph == _height) {
        // A target left from a time with bars must go, because PresentPlayArea would copy its old
        // picture over the one drawn straight into the window.
        if (_sdl->playFbo) _sdl->FreePlayTarget();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    if (!_sdl->playFbo || _sdl->playWidth != pw || _sdl->playHeight != ph) {
        _sdl->FreePlayTarget();
        glGenFramebuffers(1, &_sdl->playFbo);
        glGenRenderbuffers(1, &_sdl->playColor);
        glGenRenderbuffers(1, &_sdl->playDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, _sdl->playColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pw, ph);
        glBindRenderbuffer(GL_RENDERBUFFER, _sdl->playDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, pw, ph);
        glBindFramebuffer(GL_FRAMEBUFFER, _sdl->playFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _sdl->playColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _sdl->playDepth);
        // On failure the target is freed, so playFbo is 0 and PresentPlayArea copies nothing over
        // what was drawn into the window.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Debug::LogWarning("SdlHost: no framebuffer for the play area; drawing into the window's corner");
            _sdl->FreePlayTarget();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        _sdl->playWidth = pw;
        _sdl->playHeight = ph;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _sdl->playFbo);
}

// Paints the bars and copies the play area between them. Frame calls it after the engine's frame,
// when both hooks have drawn. It leaves the window's framebuffer bound, which the capture in Frame
// then reads.
void SdlHost::PresentPlayArea() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!_sdl->playFbo) return;
    glViewport(0, 0, _width, _height);
    // An enabled scissor rectangle would clip both the clear and the copy.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(kBars[0], kBars[1], kBars[2], 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const GLint x = GLint(_play.x), y = GLint(_play.y);
    // Only the read side changes; the window, bound above for both, stays the target of the copy.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _sdl->playFbo);
    // Source and destination have the same size, so GL_NEAREST copies pixel for pixel.
    glBlitFramebuffer(0, 0, _sdl->playWidth, _sdl->playHeight, x, y, x + _sdl->playWidth, y + _sdl->playHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Begins a fresh run, ending one that is still going. The data folder, seed and first scene are
// set between Reset and engine.Start, so that the reset cannot undo them and the first scene is
// built with them.
void SdlHost::Start() {
    if (!_sdl->window) {
        Debug::LogError("SdlHost: Start before Open");
        return;
    }
    Engine& engine = Engine::Get();
    if (engine.isRunning()) engine.Shutdown();
    engine.Reset();
    // Zero sizes get SyncSize past its no-change test, so Screen is told the size again after the
    // reset.
    _width = _height = 0;
    // Touches held during an earlier run would otherwise keep their small ids taken.
    _sdl->fingers.clear();
    SyncSize();
    if (!_options.dataDir.empty()) {
        Application::SetPersistentDataPath(_options.dataDir.string());
        PlayerPrefs::Open(_options.dataDir.string());
    }
    if (_options.seed) Random::InitState(*_options.seed);
    if (!_options.firstScene.empty()) SceneManager::SetFirstScene(_options.firstScene);
    g_current = this;
    _quitAsked = _minimisedFrameRun = false;
    engine.Start();
    _started = true;
    // Read after the first scene is built, so its loading time does not count towards the first
    // frame.
    _lastCounter = SDL_GetPerformanceCounter();
}

// Full screen is a borderless window over the whole display, not SDL's full-screen mode: that
// mode asks the window manager, and without one the window keeps its size while SDL believes it
// covers the display (the picture then shows cropped, and a second F11 cannot undo it).
// Window managers treat an undecorated window the size of the display as full screen.
void SdlHost::ToggleFullScreen() {
    SDL_Window* window = _sdl->window;
    if (!_fullScreen) {
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(display, &bounds) != 0) {
            Debug::LogWarning(std::string("SdlHost: full screen refused: ") + SDL_GetError());
            return;
        }
        // The window's place and size are kept before anything changes, for the way back.
        SDL_GetWindowPosition(window, &_windowed.x, &_windowed.y);
        SDL_GetWindowSize(window, &_windowed.w, &_windowed.h);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
        SDL_RaiseWindow(window);
    } else {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, _windowed.w, _windowed.h);
        SDL_SetWindowPosition(window, _windowed.x, _windowed.y);
    }
    _fullScreen = !_fullScreen;
    Screen::SetFullScreen(_fullScreen);
    // The new size is taken over at once instead of when the resize event arrives.
    SyncSize();
}

// Scales window units to drawable pixels, turns y to point up and subtracts the play area's
// corner. In a 960 x 540 window with a 1920 x 1080 drawable and the play area at x = 656, the
// point (480, 270) becomes (304, 540). Points over the bars are not clamped: they come out
// negative or beyond the play area's size.
glm::vec2 SdlHost::WindowToPixels(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_sdl->window, &w, &h);
    const float sx = w > 0 ? float(_width) / float(w) : 1.0f, sy = h > 0 ? float(_height) / float(h) : 1.0f;
    return {float(x) * sx - _play.x, float(_height) - float(y) * sy - _play.y};
}

// Turns SDL's finger events into touches with small ids, the lowest free one first. With fingers
// on 0 and 1, lifting the first frees 0 for the next finger while the other keeps 1.
void SdlHost::PostFinger(const SDL_TouchFingerEvent& f, std::uint32_t type) {
    // A mouse that SDL also reports as a finger is already the mouse.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top-left, so they
    // scale by the drawable size directly.
    const glm::vec2 at{f.x * float(_width) - _play.x, (1.0f - f.y) * float(_height) - _play.y};
    auto it = _sdl->fingers.find(f.fingerId);
    if (type == SDL_FINGERDOWN) {
        if (it == _sdl->fingers.end()) {
            auto used = [&](int id) {
                for (const auto& entry : _sdl->fingers)
                    if (entry.second == id) return true;
                return false;
            };
            int id = 0;
            while (used(id)) ++id;
            it = _sdl->fingers.emplace(f.fingerId, id).first;
        }
        Input::PostTouch(it->second, TouchEvent::Down, at);
        return;
    }
    // A move or lift without a known press is dropped, such as that of a finger held down while
    // Start cleared the map.
    if (it == _sdl->fingers.end()) return;
    if (type == SDL_FINGERMOTION) {
        Input::PostTouch(it->second, TouchEvent::Move, at);
        return;
    }
    // Posted before the erase, which invalidates the iterator and frees the id.
    Input::PostTouch(it->second, TouchEvent::Up, at);
    _sdl->fingers.erase(it);
}

// Empties SDL's queue. Input and application events are only posted here, for the engine to
// deliver in its next frame; resizing, full screen and pausing the sound take effect at once.
void SdlHost::PumpEvents() {
    Engine& engine = Engine::Get();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine.PostQuit();
                // Ends the wait of a minimised window in Frame, so that a frame runs and delivers
                // the quit.
                _quitAsked = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                engine.PostPause(true);
                SetSoundPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                engine.PostPause(false);
                SetSoundPaused(false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        engine.PostQuit();
                        _quitAsked = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: engine.PostFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: engine.PostFocus(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        engine.PostPause(true);
                        SetSoundPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        engine.PostPause(false);
                        SetSoundPaused(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: SyncSize(); break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key is posted as one press, and holding F11 does not keep switching full
                // screen.
                if (e.key.repeat) break;
                const bool down = e.type == SDL_KEYDOWN;
                if (down && e.key.keysym.sym == SDLK_F11) ToggleFullScreen();
                const KeyCode key = ToKeyCode(e.key.keysym.sym);
                if (key != KeyCode::None) Input::PostKey(key, down);
                break;
            }
            // Mouse events SDL makes up from touches are dropped: the touches come on their own.
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) Input::PostMouseMove(WindowToPixels(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int button = ToButton(e.button.button);
                if (e.button.which == SDL_TOUCH_MOUSEID || button < 0) break;
                // The position goes first, so the button acts where the click happened even if no
                // motion event came before it.
                Input::PostMouseMove(WindowToPixels(e.button.x, e.button.y));
                Input::PostMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_MOUSEWHEEL:
                if (e.wheel.which != SDL_TOUCH_MOUSEID) Input::PostScroll({float(e.wheel.x), float(e.wheel.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: PostFinger(e.tfinger, e.type); break;
            default: break;
        }
    }
}

// Draws the scene and then the overlay canvases on top of it. The engine calls it in its draw
// phase, inside RunFrame, so its time is added to _drawMs for Frame to separate from the game's
// own.
void SdlHost::DrawHook() {
    const std::uint64_t t0 = SDL_GetPerformanceCounter();
    BindPlayTarget();
    const int w = int(_play.width), h = int(_play.height);
    _sdl->renderer->DrawScene(w, h);
    _sdl->overlay.Clear();
    CanvasDrawBuilder::AddOverlayCanvases(_sdl->overlay, w, h);
    _sdl->ui->Draw(_sdl->overlay, w, h);
    _drawMs += Ms(t0, SDL_GetPerformanceCounter());
}

// Draws what OnGUI asked for over the picture DrawHook made. It binds the target again, so it does
// not depend on what the GL state was left as in between.
void SdlHost::GuiHook() {
    const std::uint64_t t0 = SDL_GetPerformanceCounter();
    BindPlayTarget();
    _sdl->ui->Draw(Gui::drawList(), int(_play.width), int(_play.height));
    _drawMs += Ms(t0, SDL_GetPerformanceCounter());
}

// Returns false once the engine has stopped, without presenting or recording times for that last
// frame. The first call starts the engine if Start has not been called.
bool SdlHost::Frame() {
    Engine& engine = Engine::Get();
    if (!_started) Start();
    if (!engine.isRunning()) return false;
    std::uint64_t t0 = SDL_GetPerformanceCounter();
    PumpEvents();
    // Minimised, nobody sees a picture: after one frame that delivers the pause, wait for the
    // window to come back instead of drawing, as a phone app in the background gets no frames.
    const auto minimised = [&] { return (SDL_GetWindowFlags(_sdl->window) & SDL_WINDOW_MINIMIZED) != 0; };
    if (_minimisedFrameRun) {
        while (!_quitAsked && minimised()) {
            // Wakes on an event or after 250 ms. The null argument leaves the event in the queue
            // for PumpEvents.
            SDL_WaitEventTimeout(nullptr, 250);
            PumpEvents();
            // Moving both times on keeps the wait out of the clock: the first frame back measures
            // 0 seconds unless a fixed frame time is set.
            t0 = _lastCounter = SDL_GetPerformanceCounter();
        }
    }
    _minimisedFrameRun = minimised();
    const float real = _options.fixedFrameSeconds > 0 ? _options.fixedFrameSeconds : float(Ms(_lastCounter, t0) / 1000.0);
    // Frames are measured from start to start, so the time spent presenting and sleeping counts in
    // the next one.
    _lastCounter = t0;
    _drawMs = 0;
    engine.RunFrame(real);
    const std::uint64_t t1 = SDL_GetPerformanceCounter();
    if (!engine.isRunning()) return false;
    PresentPlayArea();
    // Waits for the GPU, so that the measured drawing time includes its work and not just the
    // issuing of commands.
    if (_options.measure) glFinish();
    // Must come before the swap, after which the back buffer's contents are undefined. The capture
    // covers the whole window, bars included.
    if (_captureNext) {
        _capture = _sdl->renderer->ReadPixels(_width, _height);
        _captureNext = false;
    }
    SDL_GL_SwapWindow(_sdl->window);
    const std::uint64_t t2 = SDL_GetPerformanceCounter();
    const double drawing = _drawMs + Ms(t1, t2);
    // Splits the frame into game and drawing time. With 10 ms in RunFrame, 4 of them in the hooks,
    // and 3 ms to present and swap, the entry is 6 and 7.
    _times.push_back({Ms(t0, t1) - _drawMs, drawing});
    if (_options.capFrameRate && _options.fixedFrameSeconds <= 0) HoldFrameRate(t0);
    return true;
}

// Sleeps away the rest of one display refresh. At 60 Hz a frame that took 5 ms has 11.67 ms left
// and sleeps 11; less than 1 ms is not slept.
void SdlHost::HoldFrameRate(std::uint64_t frameStart) {
    // With working vsync the swap has already waited about a whole refresh and this sleeps not
    // at all; without it, frames would run as fast as the CPU allows.
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(_sdl->window));
    // SDL reports a rate of 0 when it does not know it; 60 is assumed then.
    const int hz = SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const double left = 1000.0 / hz - Ms(frameStart, SDL_GetPerformanceCounter());
    if (left >= 1.0) SDL_Delay(Uint32(left));
}

// A negative limit runs until the engine stops. The frame in which it stops is not counted.
int SdlHost::Run(int maxFrames) {
    int frames = 0;
    while ((maxFrames < 0 || frames < maxFrames) && Frame()) ++frames;
    return frames;
}

// The quit is delivered by the one frame run here, and _quitAsked keeps a minimised window from
// holding that frame up.
void SdlHost::Quit() {
    Engine::Get().PostQuit();
    _quitAsked = true;
    Frame();
}

// Before Open has made a renderer, this and the two queries below answer with empty values.
RenderStats SdlHost::renderStats() const { return _sdl->renderer ? _sdl->renderer->stats() : RenderStats{}; }

int SdlHost::multisample() const { return _sdl->renderer ? _sdl->renderer->multisample() : 0; }
bool SdlHost::edgeFiltered() const { return _sdl->renderer && _sdl->renderer->edgeFiltered(); }

// Writes the pixels kept by a Frame that ran with _captureNext set, so such a frame has to come
// first.
bool SdlHost::SaveCapture(const std::filesystem::path& file) const {
    return GlesRenderer::WritePng(file, _width, _height, _capture);
}

}  // namespace platform
