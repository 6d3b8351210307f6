#pragma once
// The player's country from an IP-geolocation service (one GET answered by a JSON object with
// `country` and `countryCode`), falling back to the language guess. The service's address is
// the localization asset's `countryServiceUrl`: empty by default, so nothing leaves the device
// unless a game sets it.

#include <string>

#include "framework/core/handle_coroutine.h"
#include "framework/localization/processing_country.h"
#include "platform/tasks/task.h"

namespace Quorvel::Processing {

class ProcessingCountryRemote : public ProcessingCountry {
public:
    ProcessingCountryRemote() : ProcessingCountry("ProcessingCountryRemote") {}

    /// The service's answer once it came and was sound, else the language guess.
    std::string GetCountryCode() override { return _country; }
    /// True once the request has ended, whatever its outcome (also when no address is set).
    bool IsComplete() const { return _complete; }

    void OnAwake() override;
    void Dispose() override;

protected:
    void OnCreated() override;

private:
    platform::Task RequestTask(std::string url, float timeoutSeconds);
    void Finish();

    std::string _country;
    bool _complete = false;
    platform::Ref<HandleCoroutine> _handle;
};

}  // namespace Quorvel::Processing
