/*
 * Turns a drag's text into points and plays them back as mouse input. Parse reads one drag,
 * Resolve then gives a press frame to those that named none, and Post, called once a frame, works
 * out from the frame number alone what to send. Nothing is remembered between calls to Post, so a
 * skipped frame loses its point.
 */
#include "app/game/scripted_drag.h"

#include <algorithm>

#include "platform/app/command_line.h"
#include "platform/input/input.h"

namespace app {
namespace {

// Frames between one drag's release and the next one's press, when the next names no frame.
constexpr long long kFramesBetweenDrags = 30;

}  // namespace

std::string ScriptedDrag::Parse(const std::string& v, ScriptedDrag& out) {
    out = {};
    std::size_t at = 0;
    while (at < v.size()) {
        // Without another space find gives npos, and the minimum makes the last point end with the
        // text.
        const std::size_t end = std::min(v.find(' ', at), v.size());
        const std::string point = v.substr(at, end - at);
        at = end + 1;
        // Spaces in a row or at the ends give empty pieces, which are passed over.
        if (point.empty()) continue;
        // Taken only once and before the points. In "@5 @9" the second piece is read as a point
        // and refused for having no comma.
        if (point[0] == '@' && out.points.empty() && out.start == 0) {
            long long frame = 0;
            if (!platform::CommandLine::ParseInt(point.substr(1), frame) || frame < 1) return "needs @FRAME as a whole number from 1";
            out.start = frame;
            continue;
        }
        const std::size_t comma = point.find(',');
        double x = 0, y = 0;
        if (comma == std::string::npos || !platform::CommandLine::ParseFloat(point.substr(0, comma), x) ||
            !platform::CommandLine::ParseFloat(point.substr(comma + 1), y))
            return "needs points as X,Y separated by spaces";
        out.points.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
    if (out.points.size() < 2) return "needs at least two points";
    return {};
}

// Goes in order, because each drag counts from the start of the one before, which must be settled
// by then. A drag of 3 points from frame 10 moves on 10, 11 and 12 and releases on 13; the next
// presses on 10 + 3 + 30 = 43.
void ScriptedDrag::Resolve(std::vector<ScriptedDrag>& drags, long long firstStart) {
    for (std::size_t i = 0; i < drags.size(); ++i)
        if (drags[i].start == 0)
            drags[i].start = i == 0 ? firstStart
                                    : drags[i - 1].start + static_cast<long long>(drags[i - 1].points.size()) + kFramesBetweenDrags;
}

void ScriptedDrag::Post(long long frame, float height) const {
    const long long k = frame - start;
    if (k < 0 || k > static_cast<long long>(points.size())) return;
    // The release has a frame of its own after the last point.
    if (k == static_cast<long long>(points.size())) {
        platform::Input::PostMouseButton(0, false);
        return;
    }
    const glm::vec2 at = points[static_cast<std::size_t>(k)];
    // Points count down from the top but input counts up from the bottom: y 100 in a window 960
    // high is sent as 860. The move goes before the press, so the button goes down at the first
    // point.
    platform::Input::PostMouseMove({at.x, height - at.y});
    if (k == 0) platform::Input::PostMouseButton(0, true);
}

}  // namespace app
