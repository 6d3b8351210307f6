#pragma once

#include <string>

namespace Quorvel {

/// Install referrer parameters added to store links.
struct ReferrerData {
    std::string Source;
    std::string Medium;
    std::string Term;
    std::string Content;
    std::string Campaign;

    template <class V>
    void VisitFields(V& v) {
        v("Source", Source);
        v("Medium", Medium);
        v("Term", Term);
        v("Content", Content);
        v("Campaign", Campaign);
    }
};

}  // namespace Quorvel
