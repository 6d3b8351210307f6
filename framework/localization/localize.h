#pragma once
// Fills the UI text on the same object from a text key, and again whenever the language is set.
// With no key, the text typed in the scene is looked up as a translation to find its key.

#include <cstdint>
#include <string>

#include "framework/core/event.h"
#include "platform/scene/script.h"

namespace Quorvel::Localization {

class Localize : public platform::Script {
public:
    enum class Format : std::int32_t { None = 0, Lower = 1, Upper = 2, FirstUpper = 3 };

    Format format = Format::None;
    std::string key;

    /// Shows the key's text in the current language now.
    void Apply();

protected:
    void Start() override;
    /// Until the localization module exists (its asset loads during start-up), looks for it.
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnableStep();
    void Localise();

    bool inited = false;
    bool _subscribed = false;
    ScopedListener _onLocalize;
};

}  // namespace Quorvel::Localization
