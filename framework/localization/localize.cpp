/*
 * Resolves a text key, applies the letter case and writes the result on start, on enabling and on
 * each language event, retrying every frame until the service exists to subscribe to.
 */
#include "framework/localization/localize.h"

#include "framework/core/game_service_locator.h"
#include "framework/localization/i_localization.h"
#include "framework/localization/text_case.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace Quorvel::Localization {

void Localize::Start() {
    inited = true;
    EnableStep();
}

void Localize::Update() {
    if (!_subscribed && GameServiceLocator::Localization()) EnableStep();
}

void Localize::OnEnable() {
    // Does nothing before Start has run; later enables refresh the text, catching a language set
    // while disabled.
    if (inited) EnableStep();
}

void Localize::OnDisable() {
    _subscribed = false;
    _onLocalize.Reset();
}

void Localize::EnableStep() {
    Localise();
    if (auto loc = GameServiceLocator::Localization()) {
        _onLocalize = loc->OnLocalize().Listen(this, &Localize::Localise);
        _subscribed = true;
    }
}

void Localize::Apply() { Localise(); }

void Localize::Localise() {
    auto loc = GameServiceLocator::Localization();
    if (!loc) return;
    auto* text = GetComponent<platform::Text>();
    if (key.empty()) {
        if (!text) return;
        // Kept because the text is overwritten below: after a language change the old wording
        // could no longer be found. Unmatched text becomes its own key.
        key = loc->FindKey(text->text);
        if (key.empty()) return;
    }
    std::string value = loc->Get(key);
    if (value.empty() || !text) return;
    switch (format) {
        case Format::Lower: value = TextCase::Lower(value); break;
        case Format::Upper: value = TextCase::Upper(value); break;
        case Format::FirstUpper: value = TextCase::FirstUpper(value); break;
        case Format::None: break;
    }
    text->text = value;
}

}  // namespace Quorvel::Localization
