#pragma once
// A mouse drag given on the command line, played into the window one point a frame: pictures of
// a drag in progress without a person at the mouse.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {
class SdlHost;
}

namespace app {

class ScriptedDrag {
public:
    /// "X,Y X,Y ...": window pixels from the top-left, as a screenshot is read. Empty when fine,
    /// else what is wrong with the text.
    static std::string Parse(const std::string& text, std::vector<glm::vec2>& out);
    /// Runs up to `frames` frames, pressing at the first point the frame after `start`, moving a
    /// point a frame and releasing after the last; gives the frames run.
    static int Run(platform::SdlHost& host, int frames, int start, const std::vector<glm::vec2>& drag);
};

}  // namespace app
