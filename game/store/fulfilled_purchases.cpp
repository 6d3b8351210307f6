/*
 * Remembers granted transactions oldest first in a vector searched linearly; Add drops an empty
 * id, so purchases that carry none leave no trace here.
 */
#include "game/store/fulfilled_purchases.h"

#include <algorithm>

namespace Sources {

bool FulfilledPurchases::Contains(const std::string& transaction) const {
    return std::find(Transactions.begin(), Transactions.end(), transaction) != Transactions.end();
}

void FulfilledPurchases::Add(const std::string& transaction) {
    if (transaction.empty() || Contains(transaction)) return;
    Transactions.push_back(transaction);
    if (Transactions.size() > kKept) Transactions.erase(Transactions.begin(), Transactions.end() - kKept);
}

}  // namespace Sources
