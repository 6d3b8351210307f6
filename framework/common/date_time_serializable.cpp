/*
 * Converts between the system clock and file-time ticks by shifting the epoch, and prints the
 * result in the local time zone.
 */
#include "framework/common/date_time_serializable.h"

#include <ctime>

namespace Quorvel::Common {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
// File-time ticks from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpoch = 116'444'736'000'000'000;

}  // namespace

DateTimeSerializable DateTimeSerializable::FromTimePoint(Clock::time_point t) {
    // The cast drops anything finer than 100 ns; 1970-01-01 00:00 UTC counts 0 ticks and is stored
    // as 116444736000000000.
    return DateTimeSerializable(std::chrono::duration_cast<Ticks>(t.time_since_epoch()).count() + kUnixEpoch);
}

DateTimeSerializable::Clock::time_point DateTimeSerializable::ToTimePoint() const {
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(Ticks(value - kUnixEpoch)));
}

std::string DateTimeSerializable::ToString() const {
    if (!IsSet()) return {};
    const std::time_t t = Clock::to_time_t(ToTimePoint());
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return {};
    char buf[32];
    // A four-digit year needs 19 characters; strftime returns 0 if the text does not fit, which
    // gives an empty string.
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(buf, n);
}

}  // namespace Quorvel::Common
