#pragma once
// A guess of the player's country from the system language. Registered with the core until the
// scene is activated, then it removes itself.

#include <map>
#include <string>

#include "framework/services/processing_base.h"
#include "platform/app/application.h"

namespace Quorvel::Processing {

class ProcessingCountry : public ProcessingBase, public virtual IGlobal, public IAwake {
public:
    ProcessingCountry() : ProcessingBase("ProcessingCountry") {}

    /// System language -> upper-case two-letter country code.
    static const std::map<platform::SystemLanguage, std::string> COUTRY_CODES;

    /// The table's code for the device's system language ("UK" when it has none).
    virtual std::string GetCountryCode();
    /// The table's code for `language`.
    static std::string GuessCountryCode(platform::SystemLanguage language);

    void OnAwake() override;

protected:
    explicit ProcessingCountry(std::string name) : ProcessingBase(std::move(name)) {}
};

}  // namespace Quorvel::Processing
