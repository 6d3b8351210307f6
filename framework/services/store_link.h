#pragma once
// A link to any application's store page (another game of the publisher, say), kept in data.

#include <cstdint>
#include <string>

#include "framework/services/referrer_data.h"

namespace Quorvel {

class StoreLink {
public:
    /// Google Play package id.
    std::string Bundle;
    std::int64_t AppleId = 0;
    ReferrerData Referrer;

    /// The address for the running platform, built on first read.
    const std::string& Url();
    void Open();
    /// Builds the address: the App Store app on iOS, else Google Play with the application
    /// config's referrer (the store app on Android, the web page elsewhere).
    void Init();

    template <class V>
    void VisitFields(V& v) {
        v("Bundle", Bundle);
        v("AppleId", AppleId);
        v("Referrer", Referrer);
    }

private:
    std::string _url;
};

}  // namespace Quorvel
