/*
 * Builds label texts for stocks, packs and prices. The setters ignore a null label, so screens can
 * pass unset references straight through.
 */
#include "game/screens/store_texts.h"

#include "framework/localization/i_localization.h"
#include "framework/store/store_product.h"
#include "game/round/game.h"
#include "platform/ui/text.h"

namespace Sources::StoreTexts {
namespace {

// Without a localization service the key itself becomes the text, so the label is not left blank.
std::string Localized(const std::string& key) {
    auto localization = Game::Localization();
    return localization ? localization->Get(key) : key;
}

}  // namespace

std::string Pack(const std::string& key, int amount) { return Localized(key) + ": x" + std::to_string(amount); }

void SetPack(platform::Text* label, const std::string& key, int amount) {
    if (label) label->text = Pack(key, amount);
}

// A product with value 5 gives "<text>: x5"; a null product gives "<text>: ---".
void SetPack(platform::Text* label, const std::string& key, const Quorvel::Modules::StoreProduct* product) {
    if (!label) return;
    label->text = product ? Pack(key, product->value) : Localized(key) + ": " + kNoPrice;
}

// An empty price string is treated like a missing product, so the label never goes blank.
void SetPrice(platform::Text* label, bool storeReady, const Quorvel::Modules::StoreProduct* product) {
    if (!label) return;
    label->text = storeReady && product && !product->locolizedPrice.empty() ? product->locolizedPrice : kNoPrice;
}

void SetAmount(platform::Text* label, int amount) {
    if (label) label->text = std::to_string(amount);
}

}  // namespace Sources::StoreTexts
