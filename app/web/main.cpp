// axe-defence in a browser page (WebAssembly, WebGL 2). The page passes its address's query as
// arguments ("?bench" is --bench); the page's script reads the game's state through
// axe_web_state (the browser test does).

#include <cxxabi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "framework/ads/data_ads.h"
#include "framework/core/game.h"
#include "game/round/game.h"
#include "game/round/round_starter.h"
#include "game/round/session.h"
#include "game/scene/game_content.h"
#include "game/scene/showcase.h"
#include "game/screens/counter_scores.h"
#include "framework/ui/i_game_ui.h"
#include "platform/app/command_line.h"
#include "platform/core/time.h"
#include "platform/host/web_host.h"
#include "platform/io/json.h"
#include "platform/io/web_request.h"
#include "platform/scene/scene_manager.h"

namespace {

std::unique_ptr<platform::WebHost> g_host;
std::string g_state;

}  // namespace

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
            const auto& shown = *active;
            int status = 0;
            char* name = abi::__cxa_demangle(typeid(shown).name(), nullptr, nullptr, &status);
            screen = status == 0 && name ? name : typeid(shown).name();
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
    if (g_host) {
        const auto& times = g_host->frameTimes();
        j["frames"] = times.size();
    }
    g_state = j.dump();
    return g_state.c_str();
}

// Milliseconds of work of frames [from, from + count) as a JSON array (the page's measurement).
extern "C" __attribute__((used, visibility("default"))) const char* axe_web_frame_times(int from, int count) {
    nlohmann::json j = nlohmann::json::array();
    if (g_host) {
        const auto& times = g_host->frameTimes();
        for (int i = std::max(0, from); i < int(times.size()) && i < from + count; ++i) j.push_back(times[std::size_t(i)]);
    }
    g_state = j.dump();
    return g_state.c_str();
}

// Web requests the page's script starts and reads back (the browser test checks the browser's
// transfers through them): an id, then the request's state as JSON.
namespace {
std::map<int, std::shared_ptr<platform::WebRequest>> g_requests;
}

extern "C" __attribute__((used, visibility("default"))) int axe_web_request(const char* url, int timeoutMs, int maxBytes) {
    static int next = 1;
    auto request = platform::WebRequest::Get(url);
    if (timeoutMs > 0) request->SetTimeout(std::chrono::milliseconds(timeoutMs));
    if (maxBytes > 0) request->SetMaxBodyBytes(static_cast<std::size_t>(maxBytes));
    g_requests[next] = request;
    return next++;
}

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

int main(int argc, char** argv) {
    platform::WebHost::Options options;
    bool bench = false;
    std::optional<long long> seed;
    platform::CommandLine cl("axe-defence", "Axe Defence in a browser page");
    cl.Add("bench", "", "the frame-time scene (300 models, 300 world-space bars, about 200 particles) instead of the game",
           [&](const std::string&) {
               bench = true;
               return std::string();
           });
    cl.AddWholeNumber("seed", "N", "the random seed (default: a new one each visit)", 0, 4294967295ll, [&](long long n) { seed = n; });
    cl.AddWholeNumber("multisample", "N", "samples per pixel for smooth edges (default 4; 0: off)", 0, 16,
                      [&](long long n) { options.multisample = static_cast<int>(n); });
    cl.AddWholeNumber("start-attack", "N", "start a round at once at attack N", 1, 10000,
                      [&](long long n) { Sources::RoundStarter::Request(static_cast<int>(n)); });
    if (auto exitCode = cl.ParseOrExitCode(argc, argv)) return *exitCode;

    if (bench) {
        Sources::RegisterShowcase();
        options.firstScene = "ShowcaseBench";
    } else {
        Sources::RegisterGameContent();
    }
    options.seed = seed ? static_cast<std::uint32_t>(*seed) : std::random_device{}();
    g_host = std::make_unique<platform::WebHost>(options);
    if (!g_host->Open()) return 1;
    // The saved records are read from IndexedDB before the framework starts.
    platform::WebHost::LoadDataFolder(options.dataDir, [] { g_host->Run(); });
    return 0;
}
