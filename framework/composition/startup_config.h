#pragma once
// The start-up asset "StartupConfig" in the resource folder's root.

#include <memory>
#include <string>
#include <vector>

#include "framework/core/data_core.h"
#include "framework/core/log_level.h"
#include "framework/services/input_mode.h"
#include "platform/io/data_asset.h"

namespace Quorvel {

class StartupConfig : public platform::DataAssetOf<StartupConfig, DataCore> {
public:
    LogLevel FrameworkLogLevel = LogLevel::Error;
    /// Scene to load at start-up; empty: stay in the first scene.
    std::string StartScene;
    Processing::InputMode Input = Processing::InputMode::Disable;
    /// Registered at start-up, in this order.
    std::vector<std::shared_ptr<DataCore>> CoreData;

    template <class V>
    void VisitFields(V& v) {
        v("FrameworkLogLevel", FrameworkLogLevel);
        v("StartScene", StartScene);
        v("Input", Input);
        v("CoreData", CoreData);
    }
};

}  // namespace Quorvel
