/*
 * Looks up words and languages in the asset by linear search, the first match winning. Language
 * indexes from Find select the element of each word's translations that GetTranslation reads.
 */
#include "framework/localization/data_localization.h"

#include <algorithm>

namespace Quorvel::Localization {

bool DataLocalization::GetTranslation(int lng, const std::string& key, std::string& translation) const {
    translation.clear();
    const DataWord* word = GetWord(key);
    // The list may be shorter than the language list: with two translations, index 2 counts as
    // missing. The negative test must precede the cast to an unsigned type.
    if (!word || lng < 0 || std::size_t(lng) >= word->translations.size()) return false;
    const std::string& text = word->translations[std::size_t(lng)];
    if (text.empty()) return false;
    translation = text;
    return true;
}

const DataWord* DataLocalization::GetWord(const std::string& key) const {
    for (const DataWord& word : words)
        if (word.key == key) return &word;
    return nullptr;
}

int DataLocalization::Find(const std::string& lng) const {
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const Language& language = languages[i];
        if (language.key == lng || std::find(language.aliases.begin(), language.aliases.end(), lng) != language.aliases.end())
            return int(i);
    }
    return -1;
}

}  // namespace Quorvel::Localization
