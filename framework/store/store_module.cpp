/*
 * Raises the store's events for derived modules: each Fire method passes its own event and values
 * to Post, which hands them to the game's event queue. Handlers run later, when the queue
 * dispatches, so a caller can still finish updating its state after firing.
 */
#include "framework/store/store_module.h"

#include "framework/core/game.h"
#include "framework/core/game_events.h"

namespace Quorvel::Store {
namespace {

// Without an event queue (no core) nothing could dispatch the event later, so nothing is raised.
template <class... Args, class... Values>
void Post(const Event<Args...>& e, Values&&... values) {
    // Args are deduced from the event and Values from the call, so one call can move a product in
    // and pass a reason by reference.
    if (auto events = Game::Events()) events->Send(e, std::forward<Values>(values)...);
}

}  // namespace

void StoreModule::FireOnInitializationComplete() { Post(_onInitializationComplete); }
void StoreModule::FireOnInitializationFailed(const Modules::StoreFailuerReason& reason) { Post(_onInitializationFailed, reason); }
void StoreModule::FireOnPurchaseBegin(std::shared_ptr<Modules::StoreProduct> product) { Post(_onPurchaseBegin, std::move(product)); }
void StoreModule::FireOnPurchaseComplete(std::shared_ptr<Modules::StoreProduct> product) {
    Post(_onPurchaseComplete, std::move(product));
}
void StoreModule::FireOnPurchaseFailed(std::shared_ptr<Modules::StoreProduct> product, const Modules::StoreFailuerReason& reason) {
    Post(_onPurchaseFailed, std::move(product), reason);
}
void StoreModule::FireOnPurchaseConfirmed(std::shared_ptr<Modules::StoreProduct> product) {
    Post(_onPurchaseConfirmed, std::move(product));
}
void StoreModule::FireOnRestoreBegin() { Post(_onRestoreBegin); }
void StoreModule::FireOnRestoreComplete() { Post(_onRestoreComplete); }

}  // namespace Quorvel::Store
