/*
 * Moves a transaction id from the granted list to a bounded confirmed list; a lookup searches
 * both, so confirming does not make an id unknown.
 */
#include "game/store/fulfilled_purchases.h"

#include <algorithm>

namespace Sources {
namespace {

bool Holds(const std::vector<std::string>& list, const std::string& s) { return std::find(list.begin(), list.end(), s) != list.end(); }

}  // namespace

bool FulfilledPurchases::Contains(const std::string& transaction) const {
    return Holds(Transactions, transaction) || Holds(Confirmed, transaction);
}

void FulfilledPurchases::Add(const std::string& transaction) {
    if (transaction.empty() || Contains(transaction)) return;
    Transactions.push_back(transaction);
}

bool FulfilledPurchases::Confirm(const std::string& transaction) {
    // Nothing erased means the id was not waiting, so a repeated confirmation adds no second
    // entry.
    if (std::erase(Transactions, transaction) == 0) return false;
    Confirmed.push_back(transaction);
    // Drops from the front, where the oldest are: at 65 entries the first one goes.
    if (Confirmed.size() > kRecentConfirmed) Confirmed.erase(Confirmed.begin(), Confirmed.end() - kRecentConfirmed);
    return true;
}

}  // namespace Sources
