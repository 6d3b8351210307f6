/*
 * Exposes the catalogue as base-class pointers into Products itself, valid only while that vector
 * is neither changed nor destroyed.
 */
#include "framework/store/vexa_store.h"

#include "framework/store/store_vexa_iap.h"

namespace Quorvel::Store {

std::vector<const Modules::StoreProduct*> VexaStore::GetProducts() const {
    std::vector<const Modules::StoreProduct*> products;
    for (const VexaStoreProduct& p : Products) products.push_back(&p);
    return products;
}

}  // namespace Quorvel::Store
