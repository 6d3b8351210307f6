#pragma once
// The purchases already granted, by transaction, saved in the same file write as the stocks
// they changed: a purchase delivered again (after a crash, or twice by the store) is not
// granted twice.

#include <string>
#include <vector>

#include "framework/core/data_session_of.h"
#include "framework/core/lifecycle.h"

namespace Sources {

class FulfilledPurchases : public Quorvel::DataSessionOf<FulfilledPurchases>, public Quorvel::ICreateOnRequest {
public:
    /// How many transactions are remembered; a store redelivers only recent ones.
    static constexpr std::size_t kKept = 64;

    FulfilledPurchases() { setName("FulfilledPurchases"); }

    bool Contains(const std::string& transaction) const;
    /// Remembers `transaction`, forgetting the oldest beyond kKept.
    void Add(const std::string& transaction);

    template <class V>
    void VisitFields(V& v) {
        v("Transactions", Transactions);
    }

    std::vector<std::string> Transactions;
};

}  // namespace Sources
