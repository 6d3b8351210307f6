#pragma once
// Product identifiers that replace a product's own on particular device stores.

#include <map>
#include <string>

namespace Quorvel::Store {

struct OverrideStoreKeys {
    std::string GooglePlay;
    std::string AppleStore;

    /// Store name -> identifier, for the stores whose field is set; empty fields add nothing.
    std::map<std::string, std::string> ToIDs() const {
        std::map<std::string, std::string> ids;
        if (!GooglePlay.empty()) ids["GooglePlay"] = GooglePlay;
        if (!AppleStore.empty()) ids["AppleAppStore"] = AppleStore;
        return ids;
    }

    template <class V>
    void VisitFields(V& v) {
        v("GooglePlay", GooglePlay);
        v("AppleStore", AppleStore);
    }
};

}  // namespace Quorvel::Store
