#pragma once
// Application identity and links; a game's configuration asset derives from it.

#include <cstdint>
#include <string>

#include "framework/core/data_core.h"
#include "framework/services/referrer_data.h"

namespace Quorvel {

/// Abstract: `class GameConfig : public platform::DataAssetOf<GameConfig, AppConfig>`, whose
/// VisitFields calls AppConfig::VisitFields first.
class AppConfig : public DataCore {
public:
    std::int64_t AppleAppId = 0;
    ReferrerData Referrer;
    std::string PrivacyUrl;

    template <class V>
    void VisitFields(V& v) {
        v("AppleAppId", AppleAppId);
        v("Referrer", Referrer);
        v("PrivacyUrl", PrivacyUrl);
    }
};

}  // namespace Quorvel
