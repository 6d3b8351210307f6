#pragma once

#include <string>

namespace Quorvel::Modules {

/// One catalogue product; the price fields are filled by the store when it initialises.
struct StoreProduct {
    std::string name;
    std::string price;
    std::string currency;
    int value = 0;
    std::string type;
    bool purchased = false;
    std::string locolizedPrice;

    virtual ~StoreProduct() = default;

    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("price", price);
        v("currency", currency);
        v("value", value);
        v("type", type);
        v("purchased", purchased);
        v("locolizedPrice", locolizedPrice);
    }
};

}  // namespace Quorvel::Modules
