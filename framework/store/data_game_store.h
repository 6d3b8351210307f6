#pragma once
// A store's product catalogue. The catalogue asset class implements it beside its asset base.

#include <vector>

#include "framework/store/store_product.h"

namespace Quorvel::Modules {

class DataGameStore {
public:
    virtual ~DataGameStore() = default;
    /// The catalogue's products, in the asset's order; owned by the asset.
    virtual std::vector<const StoreProduct*> GetProducts() const = 0;
};

}  // namespace Quorvel::Modules
