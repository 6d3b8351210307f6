#pragma once
// The purchases already granted, by transaction, saved in the same file write as the stocks
// they changed: a purchase the store delivers again (after a crash, or twice) is not granted
// twice. A transaction stays among the unconfirmed until the store has recorded its
// confirmation, however many there are; after that only the most recent few are kept, for a
// store that answers twice in a row.

#include <cstddef>
#include <string>
#include <vector>

#include "framework/core/data_session_of.h"
#include "framework/core/lifecycle.h"

namespace Sources {

class FulfilledPurchases : public Quorvel::DataSessionOf<FulfilledPurchases>, public Quorvel::ICreateOnRequest {
public:
    /// Confirmed transactions remembered; the store delivers none of them again by its own rules.
    static constexpr std::size_t kRecentConfirmed = 64;

    FulfilledPurchases() { setName("FulfilledPurchases"); }

    /// True when `transaction` was granted, confirmed or not.
    bool Contains(const std::string& transaction) const;
    /// Remembers a granted `transaction` until it is confirmed; an empty or known one changes nothing.
    void Add(const std::string& transaction);
    /// The store will not deliver `transaction` again: it moves to the recent confirmed ones,
    /// forgetting the oldest of those beyond kRecentConfirmed. False when it was not unconfirmed.
    bool Confirm(const std::string& transaction);

    template <class V>
    void VisitFields(V& v) {
        v("Transactions", Transactions);
        v("Confirmed", Confirmed);
    }

    /// Granted, not yet confirmed to the store.
    std::vector<std::string> Transactions;
    /// Confirmed, most recent last.
    std::vector<std::string> Confirmed;
};

}  // namespace Sources
