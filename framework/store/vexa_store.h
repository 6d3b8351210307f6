#pragma once
// The catalogue of the in-app purchase adapter; listed among the start-up assets, it brings
// the adapter in as the store module.

#include <vector>

#include "framework/core/data_module.h"
#include "framework/store/data_game_store.h"
#include "framework/store/store_vexa_iap.h"
#include "framework/store/vexa_store_product.h"
#include "platform/io/data_asset.h"

namespace Quorvel::Store {

class VexaStore : public platform::DataAssetOf<VexaStore, DataModule<StoreVexaIAP>>, public Modules::DataGameStore {
public:
    std::vector<VexaStoreProduct> Products;

    std::vector<const Modules::StoreProduct*> GetProducts() const override;

    template <class V>
    void VisitFields(V& v) {
        v("Products", Products);
    }
};

}  // namespace Quorvel::Store
