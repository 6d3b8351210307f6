/*
 * Guesses a country code from the system language through a fixed table, without any network
 * request. GetCountryCode reads the language from the platform and passes it to the static
 * GuessCountryCode, which also works without an instance.
 */
#include "framework/localization/processing_country.h"

#include "framework/core/game.h"

namespace Quorvel::Processing {

using L = platform::SystemLanguage;

// Bulgarian, Czech, Greek, Faroese and Serbo-Croatian take the country where the language is
// spoken (Serbo-Croatian: Serbia); Hindi, which the engine also reports, India.
const std::map<platform::SystemLanguage, std::string> ProcessingCountry::COUTRY_CODES = {
    {L::Afrikaans, "ZA"}, {L::Arabic, "SA"},     {L::Basque, "ES"},      {L::Belarusian, "BY"},        {L::Bulgarian, "BG"},
    {L::Catalan, "ES"},   {L::Chinese, "CN"},    {L::Czech, "CZ"},       {L::Danish, "DK"},            {L::Dutch, "BE"},
    {L::English, "UK"},   {L::Estonian, "EE"},   {L::Faroese, "FO"},     {L::Finnish, "FI"},           {L::French, "FR"},
    {L::German, "DE"},    {L::Greek, "GR"},      {L::Hebrew, "IL"},      {L::Hungarian, "HU"},         {L::Icelandic, "IS"},
    {L::Indonesian, "ID"}, {L::Italian, "IT"},   {L::Japanese, "JP"},    {L::Korean, "KR"},            {L::Latvian, "LV"},
    {L::Lithuanian, "LT"}, {L::Norwegian, "NO"}, {L::Polish, "PL"},      {L::Portuguese, "PT"},        {L::Romanian, "RO"},
    {L::Russian, "RU"},   {L::SerboCroatian, "RS"}, {L::Slovak, "SK"},   {L::Slovenian, "SI"},         {L::Spanish, "ES"},
    {L::Swedish, "SE"},   {L::Thai, "TH"},       {L::Turkish, "TR"},     {L::Ukrainian, "UA"},         {L::Vietnamese, "VN"},
    {L::ChineseSimplified, "CN"}, {L::ChineseTraditional, "CN"}, {L::Unknown, "UK"}, {L::Hindi, "IN"},
};

// German gives "DE"; a language with no entry gives "UK", the same code the table holds for
// Unknown. The table is a static object, so static initializers in other source files must not
// call this: it may not be built yet.
std::string ProcessingCountry::GuessCountryCode(platform::SystemLanguage language) {
    auto it = COUTRY_CODES.find(language);
    return it == COUTRY_CODES.end() ? std::string("UK") : it->second;
}

std::string ProcessingCountry::GetCountryCode() { return GuessCountryCode(platform::Application::systemLanguage()); }

// The guess needs no waiting, so the object can leave at once; the remote variant overrides this
// to stay until its request has ended.
void ProcessingCountry::OnAwake() { Game::Remove(platform::SharedFrom<platform::Object>(this)); }

}  // namespace Quorvel::Processing
