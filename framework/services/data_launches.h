#pragma once
// Launch count, the streak of launches on consecutive days and the time since the game was last left.

#include <cstdint>

#include "framework/common/date_time_serializable.h"
#include "framework/core/data_session_of.h"
#include "framework/core/lifecycle.h"

namespace Quorvel::Data {

class DataLaunches : public DataSessionOf<DataLaunches>, public virtual IGlobal {
public:
    DataLaunches();

    /// Application starts, this one included.
    std::int32_t Launches = 0;
    /// Length of the current streak; 0 on the very first launch.
    std::int32_t ConsecutiveDays = 0;
    /// From this moment a launch counts as a new day.
    Common::DateTimeSerializable NextConsecutiveDay;
    /// The last save of all records (focus loss or quit).
    Common::DateTimeSerializable ClosingTime;

    /// Not persisted: a new day began at this start.
    bool NewDay = false;
    /// Not persisted: whole seconds from ClosingTime to the last start or return to focus.
    std::int64_t SecondsFromLastFocus = 0;

    bool IsFirst() const { return Launches == 1; }

    template <class V>
    void VisitFields(V& v) {
        v("Launches", Launches);
        v("ConsecutiveDays", ConsecutiveDays);
        v("NextConsecutiveDay", NextConsecutiveDay);
        v("ClosingTime", ClosingTime);
    }
};

}  // namespace Quorvel::Data
