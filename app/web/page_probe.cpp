/*
 * Lets the page's script poll the game through exported C functions that return JSON text. The
 * functions that report game state and frame times read the host last given to Watch, while the
 * request pair shares a map in which one call stores a request and the other finds it by id. Every
 * JSON answer is written to the same string, so a returned pointer holds only until the next call
 * that returns JSON; the caller must copy the text first.
 */
#include "app/web/page_probe.h"

#include <cxxabi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "framework/core/game.h"
#include "framework/ui/i_game_ui.h"
#include "game/hud_model/counter_scores.h"
#include "game/round/game.h"
#include "game/session/session.h"
#include "platform/core/time.h"
#include "platform/host/web_host.h"
#include "platform/io/json.h"
#include "platform/io/web_request.h"
#include "platform/scene/scene_manager.h"

namespace {

// Borrowed, not owned: the host has to outlive its use here, or be replaced by null through Watch.
const platform::WebHost* g_host = nullptr;
std::string g_state;

}  // namespace

void app::PageProbe::Watch(const platform::WebHost* host) { g_host = host; }

// What the page (and the browser test) can see of the game, as JSON.
extern "C" __attribute__((used, visibility("default"))) const char* axe_web_state() {
    nlohmann::ordered_json j;
    j["frame"] = platform::Time::frameCount();
    j["timeScale"] = platform::Time::timeScale();
    j["scene"] = platform::SceneManager::GetActiveScene().name;
    j["ready"] = Quorvel::Game::State().Ready;
    std::string screen;
    if (auto ui = Quorvel::Game::UI()) {
        if (auto active = ui->GetActiveScreen()) {
            // Through a reference to the object, typeid gives the screen's run-time class if that
            // class is polymorphic.
            const auto& shown = *active;
            int status = 0;
            char* name = abi::__cxa_demangle(typeid(shown).name(), nullptr, nullptr, &status);
            screen = status == 0 && name ? name : typeid(shown).name();
            // The demangler allocates its result with malloc, so it is freed here, after screen
            // has copied it; freeing null does nothing.
            std::free(name);
        }
    }
    j["screen"] = screen;
    auto scores = Sources::Game::CounterScores();
    j["score"] = scores ? scores->Scores() : 0;
    auto session = Sources::Game::Session();
    j["best"] = session ? session->BestScore() : 0;
    j["width"] = g_host ? g_host->drawableWidth() : 0;
    j["height"] = g_host ? g_host->drawableHeight() : 0;
    // Without a host the "frames" key is absent, while width and height are still present as 0.
    if (g_host) {
        j["frames"] = g_host->frameCount();
    }
    g_state = j.dump();
    return g_state.c_str();
}

// Milliseconds of work of frames [from, from + count) as a JSON array (the page's measurement).
extern "C" __attribute__((used, visibility("default"))) const char* axe_web_frame_times(int from, int count) {
    nlohmann::json j = nlohmann::json::array();
    if (g_host) {
        // A negative start is clamped but the end is not: from -2 with count 5 reads frames 0, 1
        // and 2.
        for (int i = std::max(0, from); i < from + count; ++i) {
            const auto ms = g_host->frameTime(std::uint64_t(i));
            // A frame below the host's count that has no time is skipped, so an array position
            // need not match from + i.
            if (ms) j.push_back(*ms);
            else if (std::uint64_t(i) >= g_host->frameCount()) break;
        }
    }
    g_state = j.dump();
    return g_state.c_str();
}

// Web requests the page's script starts and reads back (the browser test checks the browser's
// transfers through them): an id, then the request's state as JSON.
namespace {
std::map<int, std::shared_ptr<platform::WebRequest>> g_requests;
}

// Ids count up from 1. A timeout or size limit of zero or less leaves the request's own setting in
// place.
extern "C" __attribute__((used, visibility("default"))) int axe_web_request(const char* url, int timeoutMs, int maxBytes) {
    static int next = 1;
    auto request = platform::WebRequest::Get(url);
    if (timeoutMs > 0) request->SetTimeout(std::chrono::milliseconds(timeoutMs));
    if (maxBytes > 0) request->SetMaxBodyBytes(static_cast<std::size_t>(maxBytes));
    g_requests[next] = request;
    return next++;
}

// An id that was never handed out leaves the JSON value unset, which is returned as the text
// "null".
extern "C" __attribute__((used, visibility("default"))) const char* axe_web_request_state(int id) {
    nlohmann::ordered_json j;
    if (auto it = g_requests.find(id); it != g_requests.end()) {
        const auto& r = *it->second;
        j["done"] = r.isDone();
        j["result"] = static_cast<int>(r.result());
        j["code"] = r.responseCode();
        j["error"] = r.error();
        j["text"] = r.text().substr(0, 200);
        j["bytes"] = r.text().size();
        j["type"] = r.contentType();
    }
    g_state = j.dump();
    return g_state.c_str();
}

