#pragma once
// The browser page's program in the steps main() takes, as the desktop's: the page's address
// query is its command line ("?bench&seed=3" is --bench --seed 3).

#include <cstdint>
#include <memory>
#include <optional>

#include "app/common/exit_step.h"
#include "platform/host/web_host.h"

namespace app {

class WebProgram {
public:
    ExitStep Parse(int argc, const char* const* argv);
    /// The scenes this page builds: the game's, or the frame-time scene.
    void RegisterContent() const;
    /// Opens the canvas's WebGL 2 context; ends with 1 when the browser has none.
    ExitStep OpenHost();
    /// Reads the saves from IndexedDB, then starts the engine on the page's animation frames.
    /// Returns at once: the page runs the game from here on.
    void Run();

    /// The host while the page runs; null before OpenHost.
    const platform::WebHost* host() const { return _host.get(); }

private:
    bool _bench = false;
    std::optional<long long> _seed;
    platform::WebHost::Options _hostOptions;
    std::unique_ptr<platform::WebHost> _host;
};

}  // namespace app
