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

    /// "referrer=utm_source%3D<source>" and "%26utm_medium%3D<medium>" ... for each set field,
    /// values escaped, as one escaped query value; empty when Source is empty.
    std::string GetReferer() const;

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
