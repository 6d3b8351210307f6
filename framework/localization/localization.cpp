/*
 * Picks a language once at construction, then answers text lookups from the shared asset. Each Set
 * overload ends in the one taking a name, which changes the current index, notifies the
 * subscribers and stores the choice. Lookups pass that index to the asset and fall back step by
 * step, so a missing word, language or asset yields a readable key.
 */
#include "framework/localization/localization.h"

#include <cctype>

#include "framework/core/game.h"
#include "framework/localization/data_localization.h"
#include "platform/app/debug.h"
#include "platform/io/player_prefs.h"

namespace Quorvel::Localization {
namespace {

const Language& NoLanguage() {
    // Static, so the returned reference stays valid after the call.
    static const Language none;
    return none;
}

const std::vector<Language>& NoLanguages() {
    static const std::vector<Language> none;
    return none;
}

}  // namespace

Localization::Localization() : platform::Object("Localization") {
    data = GameServiceLocator::Get<DataLocalization>();
    if (!data) {
        platform::Debug::LogError("Localization: no DataLocalization is registered; every text shows its key");
        return;
    }
    const std::string name = SystemLanguageName(platform::Application::systemLanguage());
    // The default index must be known before Set, which falls back to it when the stored name is
    // unknown.
    defaultLanguage = data->Find(data->defaultLanguage);
    if (defaultLanguage < 0) defaultLanguage = 0;
    // The stored choice wins; the system language's name is used only when no choice is stored.
    Set(platform::PlayerPrefs::GetString(kLanguageKey, name));
}

std::string Localization::SystemLanguageName(platform::SystemLanguage language) {
    // Both substitutions come before the name is built, so Unknown gives "english" and Faroese
    // "danish".
    if (language == platform::SystemLanguage::Unknown) language = platform::SystemLanguage::English;
    if (language == platform::SystemLanguage::Faroese) language = platform::SystemLanguage::Danish;
    std::string name;
    for (char c : platform::ToString(language))
        if (c != ' ') name += char(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

const std::vector<Language>& Localization::Languages() const { return data ? data->languages : NoLanguages(); }

const Language& Localization::CurrentLanguage() const {
    // The index is -1 without an asset or languages; callers then get a language whose key is
    // empty.
    if (!data || current < 0 || std::size_t(current) >= data->languages.size()) return NoLanguage();
    return data->languages[std::size_t(current)];
}

const Language& Localization::Set(platform::SystemLanguage language) { return Set(SystemLanguageName(language)); }

const Language& Localization::Set(const std::string& lng) {
    Game::Trace(LogLevel::Info, "Localization find language: " + lng);
    current = data ? data->Find(lng) : -1;
    if (current < 0) {
        Game::Trace(LogLevel::Warning, "Language [", lng, "] not found. Set default language");
        // An unknown name ends at the default index: with the default at 1, Find gives -1 and
        // current becomes 1. An empty language list leaves -1.
        current = data && !data->languages.empty() ? defaultLanguage : -1;
    }
    const Language& language = CurrentLanguage();
    Game::Trace(LogLevel::Info, "Localization set language: " + language.key);
    // Fired after current has changed, so subscribers that call Get already read the new language.
    _onLocalize.FireUnique();
    // After a fallback this stores the default language's key, not the name asked for. An empty
    // key, as with no languages, leaves the stored choice alone.
    if (!language.key.empty()) platform::PlayerPrefs::SetString(kLanguageKey, language.key);
    return CurrentLanguage();
}

std::string Localization::Get(const std::string& key) {
    std::string text;
    // GetTranslation also fails on an empty text, so a word left untranslated in the current
    // language still shows its default text.
    if (data && (data->GetTranslation(current, key, text) || data->GetTranslation(defaultLanguage, key, text))) return text;
    return key;
}

std::string Localization::Get(const std::string& key, const std::vector<std::string>& parameters) {
    return Format(Get(key), parameters);
}

std::string Localization::Get(const std::string& lng, const std::string& key) {
    // Unlike Get(key), this does not try the default language when the named one has no text.
    const int index = data ? data->Find(lng) : -1;
    if (index < 0) {
        Game::Trace(LogLevel::Error, "Language [", lng, "] not found.");
        return key;
    }
    std::string text;
    return data->GetTranslation(index, key, text) ? text : key;
}

bool Localization::Exists(const std::string& key) { return data && data->Exist(key); }

std::string Localization::FindKey(const std::string& translation) {
    if (!data) return translation;
    std::string text;
    for (const DataWord& word : data->words) {
        // The key is tested before the text of the same word, and words are tried in asset order,
        // so the first word matching either way decides. Only the current language's texts are
        // compared.
        if (word.key == translation) return translation;
        if (data->GetTranslation(current, word.key, text) && text == translation) return word.key;
    }
    return translation;
}

std::string Localization::Format(const std::string& format, const std::vector<std::string>& parameters) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are handled before placeholders: "{{0}}" comes out as "{0}" and no
        // parameter is put in.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = format.find('}', i);
            std::size_t digits = i + 1;
            std::size_t index = 0;
            // Reads the digits after the brace, stopping at the closing one. "{12}" gives 1, then
            // 1 * 10 + 2 = 12; "{name}" has no digits and is copied as plain text.
            while (digits < close && close != std::string::npos && std::isdigit(static_cast<unsigned char>(format[digits])))
                index = index * 10 + std::size_t(format[digits++] - '0');
            // "{n}" or "{n:...}" (the format part is not interpreted).
            const bool placeholder = close != std::string::npos && digits > i + 1 && (digits == close || format[digits] == ':');
            if (placeholder && index < parameters.size()) {
                out += parameters[index];
                // The loop's own increment then steps past the closing brace. The inserted
                // parameter is not scanned again, so braces in it stay as they are.
                i = close;
                continue;
            }
            if (placeholder) platform::Debug::LogWarning("Localization: \"" + format + "\" has no parameter " + std::to_string(index));
        }
        out += c;
    }
    return out;
}

}  // namespace Quorvel::Localization
