#pragma once
// The options watcher: announces a changed options record once per frame.

#include <memory>

#include "framework/core/lifecycle.h"
#include "framework/core/tick_interfaces.h"
#include "framework/services/data_options.h"
#include "framework/services/processing_base.h"

namespace Quorvel::Processing {

/// Global, so option changes are still announced in scenes loaded after the first scene end;
/// each activation subscribes it to the end tick again (a scene end empties the tick lists).
class ProcessingOptions : public ProcessingBase, public IAwake, public IEndTick, public virtual IGlobal {
public:
    ProcessingOptions() : ProcessingBase("ProcessingOptions") {}

    void OnAwake() override;
    /// A dirty record is cleared and announced through ApplicationEvents.OnChangeOptions (deferred).
    void OnEndTick() override;

protected:
    void OnCreated() override;

private:
    std::shared_ptr<DataOptions> options;
};

}  // namespace Quorvel::Processing
