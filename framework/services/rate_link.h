#pragma once
// The link by which the player rates the running application: its store page for the platform
// it runs on (the store app on phones, the web page on the desktop). Created on request:
// GameServiceLocator::Get<RateLink>()->Open().

#include <string>

#include "framework/core/lifecycle.h"
#include "platform/core/object.h"

namespace Quorvel {

class RateLink : public platform::Object, public ICreateOnRequest {
public:
    /// Builds the address for the platform running now; on iOS from the registered AppConfig's
    /// AppleAppId (empty, with a warning, when there is none).
    RateLink();

    const std::string& Url() const { return _url; }
    /// Opens the address through the engine's safe opener; nothing when it is empty.
    void Open() const;

private:
    std::string _url;
};

}  // namespace Quorvel
