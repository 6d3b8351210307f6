#pragma once
// The launch tracker: counts this start, keeps the day streak and the time since the game was left.

#include <chrono>
#include <functional>
#include <memory>

#include "framework/core/event.h"
#include "framework/core/lifecycle.h"
#include "framework/services/data_launches.h"
#include "framework/services/processing_base.h"

namespace Quorvel::Processing {

class ProcessingLaunches : public ProcessingBase, public virtual IGlobal {
public:
    using Clock = std::chrono::system_clock;

    ProcessingLaunches() : ProcessingBase("ProcessingLaunches") {}

    /// Called by the core's focus step before anything else; only a return to focus changes anything.
    void OnFocus(bool focus);
    /// Listener of ApplicationEvents.OnPrepareSavingData: the game is being left now.
    void PrepareSavingData();

    /// The record; empty only when no core existed at creation.
    const std::shared_ptr<Data::DataLaunches>& data() const { return _data; }

    /// Replaces the wall clock (empty: the system clock again).
    static void SetClockForTests(std::function<Clock::time_point()> now);

protected:
    void OnCreated() override;

private:
    static Clock::time_point Now();

    std::shared_ptr<Data::DataLaunches> _data;
    ScopedListener _onPrepareSavingData;
};

}  // namespace Quorvel::Processing
