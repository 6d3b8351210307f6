/*
 * Adds a new object to the core and, when it is tickable, to the ticks.
 */
#include "framework/services/processing_base.h"

#include "framework/core/game_ticks.h"
#include "framework/core/tick_interfaces.h"

namespace Quorvel::Processing {

void ProcessingBase::Register(const std::shared_ptr<ProcessingBase>& obj) {
    IGameCore* core = Game::Core();
    if (core == nullptr) return;
    core->Add(std::static_pointer_cast<platform::Object>(obj));
    // Checked at run time because ProcessingBase itself does not derive from ITickable.
    if (dynamic_cast<ITickable*>(obj.get()) != nullptr) {
        if (auto ticks = Game::Ticks()) ticks->Add(obj.get());
    }
}

}  // namespace Quorvel::Processing
