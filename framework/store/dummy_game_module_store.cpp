/*
 * Stands in for a store until a real module takes over: a purchase only logs a warning, and
 * CloneEventsTo hands the listeners gathered so far to the replacement.
 */
#include "framework/store/dummy_game_module_store.h"

#include "framework/core/game.h"
#include "platform/app/debug.h"
#include "platform/core/debug_assert.h"

namespace Quorvel::Dummies {

void DummyGameModuleStore::Purchase(const std::string&) { platform::Debug::LogWarning("Store module not implements"); }

void DummyGameModuleStore::CloneEventsTo(IGameModule& module) {
    // IGameModule is a virtual base, from which static_cast cannot go down, so the store interface
    // is looked up at run time.
    auto* store = dynamic_cast<Modules::IGameStore*>(&module);
    // Only a module filed under the same service interface replaces this one.
    AXE_DEBUG_ASSERT(store != nullptr, "a module's ServiceInterface is an interface it does not implement");
    if (store == nullptr) {
        Game::Trace(LogLevel::Warning, "DummyGameModuleStore: replacement is not a store module, listeners kept");
        return;
    }
    // Both sides of a pair share one event type. An event added to StoreEvents needs its own line
    // here, or its early listeners stay behind.
    _onInitializationComplete.MoveListenersTo(store->OnInitializationComplete());
    _onInitializationFailed.MoveListenersTo(store->OnInitializationFailed());
    _onPurchaseBegin.MoveListenersTo(store->OnPurchaseBegin());
    _onPurchaseComplete.MoveListenersTo(store->OnPurchaseComplete());
    _onPurchaseFailed.MoveListenersTo(store->OnPurchaseFailed());
    _onPurchaseConfirmed.MoveListenersTo(store->OnPurchaseConfirmed());
    _onRestoreBegin.MoveListenersTo(store->OnRestoreBegin());
    _onRestoreComplete.MoveListenersTo(store->OnRestoreComplete());
}

}  // namespace Quorvel::Dummies
