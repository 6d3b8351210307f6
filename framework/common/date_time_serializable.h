#pragma once
// A point in time as a file time: 100-nanosecond intervals since 1601-01-01 00:00 UTC; 0 = not set.

#include <chrono>
#include <cstdint>
#include <string>

namespace Quorvel::Common {

struct DateTimeSerializable {
    using Clock = std::chrono::system_clock;

    std::int64_t value = 0;

    DateTimeSerializable() = default;
    explicit DateTimeSerializable(std::int64_t fileTime) : value(fileTime) {}

    /// The clock's time points are UTC, so no zone conversion is needed on the way in.
    static DateTimeSerializable FromTimePoint(Clock::time_point t);
    Clock::time_point ToTimePoint() const;
    bool IsSet() const { return value != 0; }
    /// Local date and time, "2024-03-14 13:05:09"; "" when not set.
    std::string ToString() const;

    template <class V>
    void VisitFields(V& v) {
        v("value", value);
    }
};

}  // namespace Quorvel::Common
