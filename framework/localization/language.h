#pragma once

#include <string>
#include <vector>

namespace Quorvel {

/// One language of the localization asset.
struct Language {
    /// The name used in keys and in the preference store ("english").
    std::string key;
    /// The language's own name, for menus ("Deutsch").
    std::string localizedName;
    std::string iso;
    /// Other names that select this language ("en", "german").
    std::vector<std::string> aliases;

    template <class V>
    void VisitFields(V& v) {
        v("key", key);
        v("localizedName", localizedName);
        v("iso", iso);
        v("aliases", aliases);
    }
};

}  // namespace Quorvel
