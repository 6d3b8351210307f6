#pragma once
// What a completed purchase hands to the game: the catalogue product's facts and the SDK's
// record of the purchase (with its transaction, by which a second delivery is recognised).

#include "framework/store/store_product.h"
#include "platform/sdk/purchasing.h"

namespace Quorvel::Store {

struct PurchasedProduct : Modules::StoreProduct {
    platform::sdk::Product Product;
};

}  // namespace Quorvel::Store
