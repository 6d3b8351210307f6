#pragma once
// A catalogue product as the purchase SDK registers it.

#include <string>

#include "framework/store/override_store_keys.h"
#include "framework/store/store_product.h"
#include "platform/sdk/purchasing.h"

namespace Quorvel::Store {

struct VexaStoreProduct : Modules::StoreProduct {
    /// The identifier registered with the SDK for every store without an override.
    std::string Key;
    platform::sdk::ProductType Type = platform::sdk::ProductType::Consumable;
    OverrideStoreKeys OvverideKeys;
    /// False once the store reported it does not know the product.
    bool Available = true;

    template <class V>
    void VisitFields(V& v) {
        StoreProduct::VisitFields(v);
        v("Key", Key);
        v("Type", Type);
        v("OvverideKeys", OvverideKeys);
        v("Available", Available);
    }
};

}  // namespace Quorvel::Store
