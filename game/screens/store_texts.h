#pragma once
// The texts the recharge and shop screens fill from the store's products and the stocks.

#include <string>

namespace platform {
class Text;
}
namespace Quorvel::Modules {
struct StoreProduct;
}

namespace Sources::StoreTexts {

/// Shown for a price the store cannot tell yet (not ready, or no such product).
inline constexpr const char* kNoPrice = "---";

/// "<localized key>: x<amount>"; a missing product shows "---" for the amount.
std::string Pack(const std::string& key, int amount);
void SetPack(platform::Text* label, const std::string& key, int amount);
void SetPack(platform::Text* label, const std::string& key, const Quorvel::Modules::StoreProduct* product);
/// The product's store price while the store is ready; "---" otherwise.
void SetPrice(platform::Text* label, bool storeReady, const Quorvel::Modules::StoreProduct* product);
/// A stock as a plain integer.
void SetAmount(platform::Text* label, int amount);

}  // namespace Sources::StoreTexts
