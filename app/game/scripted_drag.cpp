#include "app/game/scripted_drag.h"

#include <algorithm>

#include "platform/app/command_line.h"
#include "platform/host/sdl_host.h"
#include "platform/input/input.h"

namespace app {

std::string ScriptedDrag::Parse(const std::string& v, std::vector<glm::vec2>& out) {
    out.clear();
    std::size_t at = 0;
    while (at < v.size()) {
        const std::size_t end = std::min(v.find(' ', at), v.size());
        const std::string point = v.substr(at, end - at);
        at = end + 1;
        if (point.empty()) continue;
        const std::size_t comma = point.find(',');
        double x = 0, y = 0;
        if (comma == std::string::npos || !platform::CommandLine::ParseFloat(point.substr(0, comma), x) ||
            !platform::CommandLine::ParseFloat(point.substr(comma + 1), y))
            return "needs points as X,Y separated by spaces";
        out.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
    if (out.size() < 2) return "needs at least two points";
    return {};
}

int ScriptedDrag::Run(platform::SdlHost& host, int frames, int start, const std::vector<glm::vec2>& drag) {
    int ran = 0;
    const float height = static_cast<float>(host.drawableHeight());
    auto at = [&](std::size_t i) { return glm::vec2(drag[i].x, height - drag[i].y); };
    for (; ran < frames; ++ran) {
        const int k = ran - start;
        if (k >= 0 && k <= static_cast<int>(drag.size())) {
            if (k == static_cast<int>(drag.size())) {
                platform::Input::PostMouseButton(0, false);
            } else {
                platform::Input::PostMouseMove(at(static_cast<std::size_t>(k)));
                if (k == 0) platform::Input::PostMouseButton(0, true);
            }
        }
        if (!host.Frame()) break;
    }
    return ran;
}

}  // namespace app
