#pragma once
// A data asset that owns a module's settings and brings that module in when it is registered.

#include "framework/core/data_core.h"
#include "framework/core/game_service_locator.h"
#include "framework/core/lifecycle.h"

namespace Quorvel {

/// Concrete assets derive through platform::DataAssetOf<Asset, DataModule<Module>>. The copy is
/// registered before Instantiate runs, so the module's constructor finds its settings with Get<Asset>().
template <class TModule>
class DataModule : public DataCore, public IDataModule {
public:
    /// The registered TModule, or a new one registered now (replacing the placeholder of its service).
    void Instantiate() override { GameServiceLocator::Add<TModule>(); }
};

}  // namespace Quorvel
