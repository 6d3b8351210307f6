#pragma once

#include <string>
#include <vector>

namespace Quorvel::Localization {

/// One text key and its translations, element i in language i of the asset; "" means none.
struct DataWord {
    std::string key;
    std::vector<std::string> translations;

    template <class V>
    void VisitFields(V& v) {
        v("key", key);
        v("translations", translations);
    }
};

}  // namespace Quorvel::Localization
