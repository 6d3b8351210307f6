#pragma once
// The localization module: brought in by the DataLocalization asset, it picks the language from
// the stored choice or the system language and turns text keys into that language.

#include <memory>
#include <string>
#include <vector>

#include "framework/localization/i_localization.h"
#include "platform/core/object.h"

namespace Quorvel::Localization {

class DataLocalization;

class Localization : public platform::Object, public Modules::ILocalization {
public:
    /// Preference key of the chosen language (a plain string, the language's key).
    static constexpr const char* kLanguageKey = "application_localization_language";

    /// Takes the registered DataLocalization and sets the stored or the system language.
    Localization();

    platform::Type ServiceInterface() const override { return platform::Type::Of<Modules::ILocalization>(); }

    OnLocalizeNotification& OnLocalize() override { return _onLocalize; }
    const std::vector<Language>& Languages() const override;
    const Language& CurrentLanguage() const override;

    using Modules::ILocalization::Get;
    using Modules::ILocalization::Set;
    const Language& Set(platform::SystemLanguage language) override;
    const Language& Set(const std::string& lng) override;
    const Language& Set(const Language& lng) override { return Set(std::string(lng.key)); }

    std::string Get(const std::string& key) override;
    std::string Get(const std::string& key, const std::vector<std::string>& parameters) override;
    std::string Get(const std::string& lng, const std::string& key) override;
    bool Exists(const std::string& key) override;
    std::string FindKey(const std::string& translation) override;

    /// "english", "chinesesimplified": the system language's English name in lower case, without
    /// spaces; Unknown counts as English and Faroese as Danish.
    static std::string SystemLanguageName(platform::SystemLanguage language);
    /// `format` with "{0}", "{1}" ... replaced by the parameters and "{{", "}}" by braces; a
    /// placeholder without a parameter stays as written.
    static std::string Format(const std::string& format, const std::vector<std::string>& parameters);

private:
    std::shared_ptr<DataLocalization> data;
    int current = -1;
    int defaultLanguage = 0;
    OnLocalizeNotification _onLocalize;
};

}  // namespace Quorvel::Localization
