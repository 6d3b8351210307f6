#pragma once
// The localization data asset: the languages and every text key with its translations. Listing
// it in the start-up asset brings in the Localization module.

#include <string>
#include <vector>

#include "framework/core/data_module.h"
#include "framework/localization/data_word.h"
#include "framework/localization/language.h"
#include "framework/localization/localization.h"
#include "platform/io/data_asset.h"

namespace Quorvel::Localization {

class DataLocalization : public platform::DataAssetOf<DataLocalization, DataModule<Localization>> {
public:
    /// Key (or alias) of the language used when a text or a language is missing.
    std::string defaultLanguage = "english";
    std::vector<Language> languages;
    std::vector<DataWord> words;
    /// IP-geolocation service asked by ProcessingCountryRemote (http or https); empty: none is asked.
    std::string countryServiceUrl;
    /// Seconds the country lookup may take, connecting included.
    float countryServiceTimeout = 10;

    /// The text of `key` in language `lng` (an index into languages); false, with `translation`
    /// empty, when there is no such word or it has no text in that language.
    bool GetTranslation(int lng, const std::string& key, std::string& translation) const;
    /// First word with exactly this key, or null.
    const DataWord* GetWord(const std::string& key) const;
    /// Index of the first language whose key or one of whose aliases is `lng`; -1 when none.
    int Find(const std::string& lng) const;
    bool Exist(const std::string& key) const { return GetWord(key) != nullptr; }

    template <class V>
    void VisitFields(V& v) {
        v("defaultLanguage", defaultLanguage);
        v("languages", languages);
        v("words", words);
        v("countryServiceUrl", countryServiceUrl);
        v("countryServiceTimeout", countryServiceTimeout);
    }
};

}  // namespace Quorvel::Localization
