#pragma once
// The remote service's settings; registering the asset brings the service in.

#include <string>

#include "framework/core/data_module.h"
#include "framework/remote/game_remote_service.h"
#include "platform/io/data_asset.h"

namespace Quorvel::RemoteService {

class DataService : public platform::DataAssetOf<DataService, DataModule<GameRemoteService>> {
public:
    /// Where requests are posted (http or https). Empty until a game sets one: requests then
    /// fail without being sent.
    std::string ServiceUrl;
    /// Seconds a request may take in all before it fails; zero or less: the engine's default.
    float TimeoutSeconds = 0;

    template <class V>
    void VisitFields(V& v) {
        v("ServiceUrl", ServiceUrl);
        v("TimeoutSeconds", TimeoutSeconds);
    }
};

}  // namespace Quorvel::RemoteService
