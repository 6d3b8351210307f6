/*
 * Runs the engine inside a browser page, with WebGL 2 for the picture, Web Audio for sound and
 * IndexedDB behind the data folder. JavaScript snippets do the page's work and call back through
 * the exported C functions, which reach the host by way of globals. LoadDataFolder comes first and
 * Open after it, then Run, which starts the engine and leaves the frames to the browser's
 * animation callback. Event callbacks post input, focus and pause to the engine between frames,
 * and Frame lets the engine take them in and draw through two hooks. Files replaced on the way are
 * flushed back to IndexedDB.
 */
#include "platform/host/web_host.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "platform/app/screen.h"
#include "platform/audio/audio_mixer.h"
#include "platform/frame/engine.h"
#include "platform/host/page_fit.h"
#include "platform/input/input.h"
#include "platform/io/atomic_file.h"
#include "platform/io/player_prefs.h"
#include "platform/render/gles_view.h"
#include "platform/scene/scene_manager.h"

// ---- the page's side ----

// IndexedDB behind the data folder. One sync at a time; a save made while one runs is synced
// right after it. IDBFS writes every changed file in one IndexedDB transaction, so a reload in
// the middle keeps the folder as it was before the sync or after it, never a mix.
EM_JS(void, axe_idb_load, (const char* dir), {
    var path = UTF8ToString(dir);
    try { FS.mkdirTree(path); } catch (e) {}
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(err) {
        // A failed read only warns: the ready call below runs either way, so the game starts even
        // where the browser denies storage.
        if (err) console.warn("Axe Defence: the saved data could not be read (" + err + "); playing without it");
        Module._axe_web_data_ready();
    });
});

// Requests made during a sync fold into one. If three files are saved while a sync runs, "again"
// is set three times but just one more sync follows, and it picks up all three.
EM_JS(void, axe_idb_flush, (), {
    var idb = Module.axeIdb || (Module.axeIdb = {busy: false, again: false});
    if (idb.busy) { idb.again = true; return; }
    var sync = function() {
        idb.busy = true;
        FS.syncfs(false, function(err) {
            // Cleared before "again" is looked at, since the follow-up sync sets it anew. A failed
            // sync does not retry by itself; the changed files wait for the next flush.
            idb.busy = false;
            if (err) console.warn("Axe Defence: the saved data could not be written (" + err + "); it is tried again at the next save");
            if (idb.again) { idb.again = false; sync(); }
        });
    };
    sync();
});

// Web Audio: a processor node pulls blocks from the mixer. Browsers start sound only from a
// user's gesture, so the context is made (or resumed) by the first touch, click or key.
EM_JS(void, axe_audio_install, (), {
    var start = function() {
        var ctx = Module.axeAudio;
        // The listeners stay installed after the first gesture, so a later one can wake a context
        // the browser has suspended. A hidden page is left silent.
        if (ctx) { if (ctx.state === "suspended" && !document.hidden) ctx.resume(); return; }
        var Ctx = window.AudioContext || window.webkitAudioContext;
        if (!Ctx) return;
        try { ctx = new Ctx({latencyHint: "interactive"}); } catch (e) { return; }
        Module.axeAudio = ctx;
        // The mixer learns the device's rate before the node below asks for its first block, so
        // that block is already mixed at the right speed.
        Module._axe_web_audio_rate(ctx.sampleRate);
        // No inputs, two outputs, 2048 frames a block: at 48000 Hz that is a pull about every 43
        // ms.
        var node = ctx.createScriptProcessor(2048, 0, 2);
        node.onaudioprocess = function(e) {
            var out = e.outputBuffer, n = out.length;
            // The export returns a byte address; shifted by 2 it becomes an index into the float
            // heap. HEAPF32 is read only after the pull, because memory that grows during the call
            // gets a new view and the old one goes stale.
            var at = Module._axe_web_audio_pull(n) >> 2;
            Module.axeAudioBlocks = (Module.axeAudioBlocks || 0) + 1;
            var left = out.getChannelData(0), right = out.getChannelData(1), heap = HEAPF32;
            // The mixer's block is interleaved, left then right, while Web Audio wants a separate
            // array per channel: frame 3 is read from at + 6 and at + 7.
            for (var i = 0; i < n; i++) { left[i] = heap[at + 2 * i]; right[i] = heap[at + 2 * i + 1]; }
        };
        node.connect(ctx.destination);
        // Held on Module so that the node stays referenced and is not garbage collected while it
        // plays.
        Module.axeAudioNode = node;
        ctx.resume();
    };
    ["touchend", "mousedown", "keydown", "pointerup"].forEach(function(type) {
        window.addEventListener(type, start, {capture: true, passive: true});
    });
});

// Before the first gesture there is no context, and the call does nothing.
EM_JS(void, axe_audio_pause, (int paused), {
    var ctx = Module.axeAudio;
    if (!ctx) return;
    if (paused) ctx.suspend(); else ctx.resume();
});

// The browser's back: the page keeps one entry of its own in the history, so back stays on the
// page and reaches the game as the back key; the entry is put back for the next one.
EM_JS(void, axe_history_install, (), {
    if (!window.history || !history.pushState) return;
    history.pushState({axe: 1}, "");
    window.addEventListener("popstate", function() {
        // Going back has used up the page's own entry. Without a new one the next back would leave
        // the page.
        history.pushState({axe: 1}, "");
        Module._axe_web_back();
    });
});

// The page's size in CSS pixels, its pixel ratio, and the safe area's insets (top, right,
// bottom, left) that the page's style reads from env(safe-area-inset-*).
EM_JS(void, axe_page_metrics, (double* out), {
    var style = getComputedStyle(document.documentElement);
    var inset = function(name) { var v = parseFloat(style.getPropertyValue(name)); return isFinite(v) ? v : 0; };
    var values = [window.innerWidth, window.innerHeight, window.devicePixelRatio || 1,
                  inset("--safe-top"), inset("--safe-right"), inset("--safe-bottom"), inset("--safe-left")];
    for (var i = 0; i < values.length; i++) HEAPF64[(out >> 3) + i] = values[i];
});

EM_JS(void, axe_place_canvas, (const char* selector, double left, double top), {
    var canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return;
    canvas.style.position = "absolute";
    canvas.style.left = left + "px";
    canvas.style.top = top + "px";
});

EM_JS(int, axe_open_url, (const char* url), {
    // With noopener the browser answers null even when it opened the address; only a throw is a refusal.
    try { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); return 1; } catch (e) { return 0; }
});

// A page cannot close itself: once the game has quit, the page says so.
EM_JS(void, axe_page_closed, (), {
    var status = document.getElementById("status");
    if (status) { status.textContent = "Axe Defence has closed. Reload the page to play again."; status.style.display = "block"; }
    var canvas = Module.canvas;
    if (canvas) canvas.style.visibility = "hidden";
});

namespace platform {
namespace {

// The host that the engine hooks and the hidden-page frame go to. Run sets it and the destructor
// clears it; while it is null the hooks do nothing.
WebHost* g_host = nullptr;
// Held from LoadDataFolder until the page reports the folder loaded, then run once. There is room
// for one pending load.
std::function<void()> g_dataReady;
// Reused from pull to pull; the page reads it through a raw pointer that holds only until the next
// resize.
std::vector<float> g_audioBlock;

// The page's back arrives between frames; the key is pressed in one frame and let go in the next.
bool g_backPending = false;

// Takes the character or key name first and the physical code only for what the name leaves open.
// Unknown keys give None, which OnKey leaves to the browser.
KeyCode ToKeyCode(std::string_view key, std::string_view code) {
    if (key.size() == 1) {
        char c = key[0];
        // Capitals are folded so that a key pressed as "a" and let go as "A", with Shift pressed
        // in between, is still one key. The cast below relies on KeyCode giving letters and digits
        // their ASCII values.
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return static_cast<KeyCode>(c);
        if (c == ' ') return KeyCode::Space;
    }
    if (key.size() >= 2 && key[0] == 'F' && key[1] >= '1' && key[1] <= '9') {
        // "F5" gives 5 and "F11" gives 10 + 1 = 11. "F13" gives 13 and "F20" gives 0, so both fail
        // the range check and fall through.
        const int n = key.size() == 2 ? key[1] - '0' : (key.size() == 3 && key[1] == '1' ? 10 + key[2] - '0' : 0);
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + n - 1);
    }
    static const std::map<std::string_view, KeyCode> named = {
        {"Escape", KeyCode::Escape},        {"GoBack", KeyCode::Escape},       {"BrowserBack", KeyCode::Escape},
        {"Backspace", KeyCode::Backspace},  {"Tab", KeyCode::Tab},             {"Enter", KeyCode::Return},
        {"Delete", KeyCode::Delete},        {"ArrowUp", KeyCode::UpArrow},     {"ArrowDown", KeyCode::DownArrow},
        {"ArrowRight", KeyCode::RightArrow}, {"ArrowLeft", KeyCode::LeftArrow},
    };
    if (auto it = named.find(key); it != named.end()) return it->second;
    // The key name is "Shift" for both sides of the keyboard; only the code tells left from right.
    static const std::map<std::string_view, KeyCode> sides = {
        {"ShiftRight", KeyCode::RightShift},     {"ShiftLeft", KeyCode::LeftShift}, {"ControlRight", KeyCode::RightControl},
        {"ControlLeft", KeyCode::LeftControl},   {"AltRight", KeyCode::RightAlt},   {"AltLeft", KeyCode::LeftAlt},
    };
    if (auto it = sides.find(code); it != sides.end()) return it->second;
    return KeyCode::None;
}

// Browsers number the right button 2 and the middle one 1; here the two change places. Other
// buttons give -1 and are not posted.
int ToButton(unsigned short button) {
    switch (button) {
        case 0: return 0;
        case 1: return 2;  // the browser's middle
        case 2: return 1;
        default: return -1;
    }
}

}  // namespace

struct WebHost::Page {
    // 0 means no context. Open turns the negative error codes of a failed creation back into 0, so
    // a plain truth test is enough elsewhere.
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<GlesView> view;
    // The page's touch identifiers to small ids, reused once a finger lifts, as phones number touches.
    std::map<long, int> fingers;
    // The canvas within the page.
    PageFit fit;
    bool started = false;

    glm::vec2 ToPixels(const WebHost&, double pageX, double pageY) const {
        glm::vec2 at;
        fit.ToPixels(pageX, pageY, at.x, at.y);
        return at;
    }

    // Gives a new touch the smallest id not in use. With fingers 0 and 1 down and 0 lifted, the
    // next touch gets 0 again. An unknown touch gives -1 unless it may be created.
    int FingerId(long identifier, bool create) {
        if (auto it = fingers.find(identifier); it != fingers.end()) return it->second;
        if (!create) return -1;
        int id = 0;
        for (bool used = true; used; ++id) {
            used = false;
            for (const auto& entry : fingers) used = used || entry.second == id;
            // Leaves before the loop's ++id, so id is still the free one that was just tested.
            if (!used) break;
        }
        fingers.emplace(identifier, id);
        return id;
    }

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
        auto* host = static_cast<WebHost*>(user);
        Page& page = *host->_page;
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            // The event lists the other fingers on the screen too; only those that changed are
            // posted, or a resting finger would be reported again.
            if (!t.isChanged) continue;
            const glm::vec2 at = page.ToPixels(*host, double(t.clientX), double(t.clientY));
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                Input::PostTouch(page.FingerId(t.identifier, true), TouchEvent::Down, at);
                continue;
            }
            const int id = page.FingerId(t.identifier, false);
            // A touch whose start was not recorded, such as one held while Run cleared the map, is
            // ignored until it lifts.
            if (id < 0) continue;
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                Input::PostTouch(id, TouchEvent::Move, at);
                continue;
            }
            Input::PostTouch(id, type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? TouchEvent::Cancel : TouchEvent::Up, at);
            // Erased after the Up or Cancel is posted, which frees the id for the next finger.
            page.fingers.erase(t.identifier);
        }
        return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
        auto* host = static_cast<WebHost*>(user);
        // The position goes first, so a press or release that follows happens where the pointer is
        // now.
        Input::PostMouseMove(host->_page->ToPixels(*host, double(e->clientX), double(e->clientY)));
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN || type == EMSCRIPTEN_EVENT_MOUSEUP) {
            const int button = ToButton(e->button);
            if (button >= 0) Input::PostMouseButton(button, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
        }
        // Moves are heard on the whole window and are not consumed, so the rest of the page still
        // gets them.
        return type == EMSCRIPTEN_EVENT_MOUSEMOVE ? EM_FALSE : EM_TRUE;
    }

    static EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*) {
        // Browsers count scrolling down and right as positive; the sign is turned and 100 units
        // make one step, so a deltaY of 100 becomes -1.
        Input::PostScroll({float(-e->deltaX / 100.0), float(-e->deltaY / 100.0)});
        return EM_TRUE;
    }

    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
        const KeyCode key = ToKeyCode(e->key, e->code);
        if (key == KeyCode::None) return EM_FALSE;  // the browser's own keys keep working
        // Auto-repeat is swallowed: the key counts as held from its first press, yet the browser
        // still does not act on the repeats.
        if (!e->repeat) Input::PostKey(key, type == EMSCRIPTEN_EVENT_KEYDOWN);
        return EM_TRUE;
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
        // A hidden page is an app in the background: it loses focus and pauses, and is silent.
        Engine& engine = Engine::Get();
        if (e->hidden) {
            engine.PostFocus(false);
            engine.PostPause(true);
            axe_audio_pause(1);
            // The browser stops animation frames of a hidden page; this frame delivers the pause.
            if (g_host) g_host->Frame(emscripten_get_now());
            // Comes after the frame above, so what the game saved on being paused is part of this
            // sync.
            axe_idb_flush();
        } else {
            engine.PostPause(false);
            engine.PostFocus(true);
            axe_audio_pause(0);
        }
        return EM_FALSE;
    }

    static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*) {
        Engine::Get().PostFocus(type == EMSCRIPTEN_EVENT_FOCUS);
        return EM_FALSE;
    }

    static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
        static_cast<WebHost*>(user)->Fit();
        return EM_FALSE;
    }

    static EM_BOOL OnContextLost(int, const void*, void*) {
        Debug::LogError("WebHost: the browser took the WebGL context away; reload the page to draw again");
        return EM_TRUE;
    }

    // Returning false ends the browser's animation loop, which happens once Frame finds the engine
    // stopped.
    static EM_BOOL OnAnimationFrame(double nowMs, void* user) { return static_cast<WebHost*>(user)->Frame(nowMs) ? EM_TRUE : EM_FALSE; }
};

}  // namespace platform

extern "C" {

EMSCRIPTEN_KEEPALIVE void axe_web_data_ready() {
    // Moved out and cleared before the call, so the callback may itself begin another load without
    // its new callback being wiped.
    auto ready = std::move(platform::g_dataReady);
    platform::g_dataReady = nullptr;
    if (ready) ready();
}

EMSCRIPTEN_KEEPALIVE void axe_web_audio_rate(double rate) {
    // A rate outside this range is ignored and the mixer keeps the one it has.
    if (rate >= 8000 && rate <= 384000) platform::AudioMixer::Main().SetOutputRate(int(rate));
}

// Called by the page's sound node. The page reads two floats per frame, so kChannels has to stay
// in step with the copy loop in axe_audio_install: 2048 frames are 4096 floats.
EMSCRIPTEN_KEEPALIVE float* axe_web_audio_pull(int frames) {
    auto& block = platform::g_audioBlock;
    block.resize(std::size_t(std::max(frames, 0)) * platform::AudioMixer::kChannels);
    if (frames > 0) platform::AudioMixer::Main().Pull(block.data(), frames);
    return block.data();
}

EMSCRIPTEN_KEEPALIVE void axe_web_back() { platform::g_backPending = true; }

}  // extern "C"

namespace platform {

WebHost::WebHost(Options options) : _options(std::move(options)), _page(std::make_unique<Page>()) {
    // Static, so the hooks are added once however many hosts are made. They look up g_host at each
    // call and hold no pointer to a particular host.
    static const int drawHook = Engine::AddHook(EnginePhase::Draw, [] {
        if (g_host) g_host->DrawHook();
    });
    static const int guiHook = Engine::AddHook(EnginePhase::AfterGui, [] {
        if (g_host) g_host->GuiHook();
    });
    (void)drawHook;
    (void)guiHook;
}

// The engine is shut down while the GL context still exists, and the view is released with that
// context current, because GL objects can only be deleted there. An engine this host did not start
// is left alone.
WebHost::~WebHost() {
    Engine& engine = Engine::Get();
    if (_page->started) {
        if (engine.isRunning()) engine.Shutdown();
        engine.Reset();
    }
    if (g_host == this) g_host = nullptr;
    if (_page->context) {
        emscripten_webgl_make_context_current(_page->context);
        _page->view.reset();
        emscripten_webgl_destroy_context(_page->context);
    }
}

// With no folder, ready runs before this returns; otherwise it runs later, once IndexedDB has been
// read. Code that needs the saved data belongs in ready, not after the call.
void WebHost::LoadDataFolder(const std::filesystem::path& dataDir, std::function<void()> ready) {
    if (dataDir.empty()) {
        ready();
        return;
    }
    g_dataReady = std::move(ready);
    axe_idb_load(dataDir.string().c_str());
}

bool WebHost::Open() {
    if (_page->context) return true;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // WebGL 2 is the browser's counterpart of OpenGL ES 3, which the renderer's GL calls need.
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    // The renderer multisamples the scene into buffers of its own and resolves only the colour
    // into the page's: that one needs a depth buffer only when the scene is drawn straight into it.
    attributes.depth = _options.multisample > 1 ? EM_FALSE : EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    // The browser may drop the picture once it is shown, so every frame has to be drawn in full.
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const char* canvas = _options.canvas.c_str();
    _page->context = emscripten_webgl_create_context(canvas, &attributes);
    if (_page->context <= 0) {
        _page->context = 0;
        Debug::LogError("WebHost: this browser gives no WebGL 2 context for " + _options.canvas);
        return false;
    }
    emscripten_webgl_make_context_current(_page->context);
    _page->view = std::make_unique<GlesView>();
    if (!_page->view->Init(_options.multisample)) return false;
    _page->view->renderer().SetEdgeFilter(_options.edgeFilter);

    void* self = this;
    emscripten_set_touchstart_callback(canvas, self, EM_TRUE, &Page::OnTouch);
    emscripten_set_touchmove_callback(canvas, self, EM_TRUE, &Page::OnTouch);
    emscripten_set_touchend_callback(canvas, self, EM_TRUE, &Page::OnTouch);
    emscripten_set_touchcancel_callback(canvas, self, EM_TRUE, &Page::OnTouch);
    emscripten_set_mousedown_callback(canvas, self, EM_TRUE, &Page::OnMouse);
    // Moves and releases outside the canvas still belong to a drag begun on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &Page::OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &Page::OnMouse);
    emscripten_set_wheel_callback(canvas, self, EM_TRUE, &Page::OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &Page::OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &Page::OnKey);
    emscripten_set_visibilitychange_callback(self, EM_TRUE, &Page::OnVisibility);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &Page::OnFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &Page::OnFocus);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, &Page::OnResize);
    emscripten_set_webglcontextlost_callback(canvas, self, EM_TRUE,
                                             reinterpret_cast<em_webgl_context_callback>(&Page::OnContextLost));
    axe_audio_install();
    axe_history_install();
    Fit();
    return true;
}

void WebHost::Fit() {
    // Filled in the order axe_page_metrics writes: width, height, pixel ratio, then the top,
    // right, bottom and left insets. Both sides must change together.
    double m[7] = {};
    axe_page_metrics(m);
    Page& page = *_page;
    page.fit = PageFit::Of(m[0], m[1], m[2], _options.maxPixelRatio, PageInsets{m[3], m[4], m[5], m[6]});
    const PageFit& fit = page.fit;
    emscripten_set_element_css_size(_options.canvas.c_str(), fit.cssWidth, fit.cssHeight);
    axe_place_canvas(_options.canvas.c_str(), fit.left, fit.top);
    // The CSS size is the space taken on the page, this one the pixels drawn. Setting it clears
    // the canvas even when the value is the same, hence the comparison.
    if (fit.width != _width || fit.height != _height) emscripten_set_canvas_element_size(_options.canvas.c_str(), fit.width, fit.height);
    _width = fit.width;
    _height = fit.height;
    Screen::SetSize(_width, _height);
    // CSS counts 96 pixels to the inch: a canvas 360 CSS pixels wide drawn with 1080 pixels gives
    // 288 dpi.
    Screen::SetDpi(float(96.0 * fit.width / fit.cssWidth));
    Screen::SetSafeArea(fit.safeArea);
}

// Returns at once; the frames come later from the browser, so the host has to outlive this call.
void WebHost::Run() {
    if (!_page->context) {
        Debug::LogError("WebHost: Run before Open");
        return;
    }
    Engine& engine = Engine::Get();
    if (engine.isRunning()) engine.Shutdown();
    engine.Reset();
    _page->fingers.clear();
    // Zeroed so that Fit sees a change and sets the canvas size again.
    _width = _height = 0;
    Fit();
    if (!_options.dataDir.empty()) {
        // The data path, preferences, seed and first scene are all set before engine.Start, after
        // the Reset above, so the first scene already finds them.
        Application::SetPersistentDataPath(_options.dataDir.string());
        PlayerPrefs::Open(_options.dataDir.string());
        AtomicFile::SetOnReplaced([](const std::string&) { axe_idb_flush(); });
    }
    Application::SetUrlHandler([](const std::string& url) {
        // A page can open web addresses only; store links have no meaning in a browser.
        if (Application::KindOfUrl(url) != Application::UrlKind::WebPage) {
            Debug::LogWarning("WebHost: the browser opens only http and https addresses; '" + url.substr(0, 200) + "' is not opened");
            return false;
        }
        return axe_open_url(url.c_str()) != 0;
    });
    if (_options.seed) Random::InitState(*_options.seed);
    if (!_options.firstScene.empty()) SceneManager::SetFirstScene(_options.firstScene);
    AudioMixer::Main();  // hooked into the frame here, before the page's sound pulls
    g_host = this;
    engine.Start();
    _page->started = true;
    // Negative means there is no earlier frame to measure from; Frame then takes a step of 1/60 s.
    _lastMs = -1;
    emscripten_request_animation_frame_loop(&Page::OnAnimationFrame, this);
}

void WebHost::DrawHook() {
    // Framebuffer 0 is the canvas itself; the scene goes there first and the GUI over it in the
    // later phase.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _page->view->DrawScene(_width, _height);
}

void WebHost::GuiHook() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _page->view->DrawGui(_width, _height);
}

// Called by the animation loop and, when the page is hidden, directly by OnVisibility.
bool WebHost::Frame(double nowMs) {
    Engine& engine = Engine::Get();
    if (!engine.isRunning()) return false;
    // A back that arrives before frame 10 is pressed in frame 10 and let go in frame 11. Several
    // that arrive between two frames count as one press.
    if (g_backPending) {
        Input::PostKey(KeyCode::Escape, true);
        g_backPending = false;
        _backRelease = true;
    } else if (_backRelease) {
        Input::PostKey(KeyCode::Escape, false);
        _backRelease = false;
    }
    // The two callers take their time from different sources, so nowMs can fall slightly behind
    // the last one; the clamp keeps the engine's time from running backwards.
    const double real = _lastMs < 0 ? 1.0 / 60.0 : std::max(0.0, (nowMs - _lastMs) / 1000.0);
    _lastMs = nowMs;
    const double t0 = emscripten_get_now();
    engine.RunFrame(float(real));
    _times.push_back(emscripten_get_now() - t0);
    ++_frameCount;
    // Only the latest kKeptFrameTimes entries are kept, while _frameCount goes on counting.
    if (_times.size() > kKeptFrameTimes) _times.pop_front();
    if (_afterFrame) _afterFrame();
    // The game quit during this frame: its last saves are flushed, the sound stops and the page
    // shows its closing message. Later calls return at the check on top, so this happens once.
    if (!engine.isRunning()) {
        axe_idb_flush();
        axe_audio_pause(1);
        axe_page_closed();
        return false;
    }
    return true;
}

}  // namespace platform
