#pragma once
// What the page's script can see of the game and ask of it (axe_web_state, axe_web_frame_times,
// axe_web_request, axe_web_request_state, exported to the page); the browser test reads the
// page through these.

namespace platform {
class WebHost;
}

namespace app {

class PageProbe {
public:
    /// The host whose size and frame times the page sees; null: none.
    static void Watch(const platform::WebHost* host);
};

}  // namespace app
