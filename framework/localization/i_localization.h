#pragma once
// The localization service: text keys in the player's language.

#include <initializer_list>
#include <string>
#include <vector>

#include "framework/core/event.h"
#include "framework/core/lifecycle.h"
#include "framework/localization/language.h"
#include "platform/app/application.h"

namespace Quorvel::Modules {

class ILocalization : public virtual IGameModule {
public:
    using OnLocalizeNotification = Event<>;

    /// Fired whenever a language is set, changed or not.
    virtual OnLocalizeNotification& OnLocalize() = 0;
    virtual const std::vector<Language>& Languages() const = 0;
    virtual const Language& CurrentLanguage() const = 0;

    /// Sets the language by the system language's name; returns the language now in use.
    virtual const Language& Set(platform::SystemLanguage language) = 0;
    /// By key or alias; an unknown name selects the default language with a warning.
    virtual const Language& Set(const std::string& lng) = 0;
    virtual const Language& Set(const Language& lng) = 0;

    /// The text in the current language, else in the default language, else the key itself.
    virtual std::string Get(const std::string& key) = 0;
    /// Get(key) with "{0}", "{1}" ... replaced by the parameters.
    virtual std::string Get(const std::string& key, const std::vector<std::string>& parameters) = 0;
    /// Get(key, {"Score", "42"}): a braced list always means parameters, never a language name.
    std::string Get(const std::string& key, std::initializer_list<std::string> parameters) {
        return Get(key, std::vector<std::string>(parameters));
    }
    /// The text in the named language, or the key when it has none.
    virtual std::string Get(const std::string& lng, const std::string& key) = 0;
    virtual bool Exists(const std::string& key) = 0;
    /// The key whose text (in the current language) is `translation`; a key is its own key;
    /// anything else comes back unchanged.
    virtual std::string FindKey(const std::string& translation) = 0;
};

}  // namespace Quorvel::Modules
