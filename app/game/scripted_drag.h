#pragma once
// Mouse drags given on the command line, played into the window one point a frame: pictures of
// a drag in progress, or a person's play scripted, without a person at the mouse. The recorder
// hears them as it hears a person's mouse.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace app {

class ScriptedDrag {
public:
    /// Pressed on this frame (0: left to Resolve), then a point a frame, released after the last.
    long long start = 0;
    /// Window pixels from the top-left, as a screenshot is read.
    std::vector<glm::vec2> points;

    /// "[@FRAME] X,Y X,Y ...". Empty when fine, else what is wrong with the text.
    static std::string Parse(const std::string& text, ScriptedDrag& out);
    /// Drags without a frame of their own follow each other 30 frames apart, the first at
    /// `firstStart`.
    static void Resolve(std::vector<ScriptedDrag>& drags, long long firstStart);
    /// The drag's input before frame `frame` (from 0), in a window `height` pixels high.
    void Post(long long frame, float height) const;
};

}  // namespace app
