/*
 * Updates the stored launch record once, when the tracker is created: it counts the start, moves
 * the day streak and measures the time away. After that, each save stamps ClosingTime, and each
 * return to focus measures again from that stamp. Time is read through Now(), so a clock set for
 * tests drives every result.
 */
#include "framework/services/processing_launches.h"

#include <limits>

#include "framework/core/application_events.h"

namespace Quorvel::Processing {
namespace {

using Common::DateTimeSerializable;

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr double kTicksPerDay = 86'400.0 * kTicksPerSecond;

std::function<ProcessingLaunches::Clock::time_point()>& ClockOverride() {
    static std::function<ProcessingLaunches::Clock::time_point()> now;
    return now;
}

// Stored values come from a file anyone can edit: arithmetic on them stops at the limits, never wraps.
template <class T>
T SaturatingAdd(T a, T b) {
    // Addition overflows only when both operands have the same sign, so the sign of b tells which
    // limit was passed.
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

std::int64_t SaturatingSub(std::int64_t a, std::int64_t b) {
    std::int64_t diff = 0;
    if (!__builtin_sub_overflow(a, b, &diff)) return diff;
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// Truncated toward zero, so a clock set back gives a negative count, stored as computed.
std::int64_t WholeSeconds(const DateTimeSerializable& from, const DateTimeSerializable& to) {
    return SaturatingSub(to.value, from.value) / kTicksPerSecond;
}

}  // namespace

void ProcessingLaunches::SetClockForTests(std::function<Clock::time_point()> now) { ClockOverride() = std::move(now); }

ProcessingLaunches::Clock::time_point ProcessingLaunches::Now() {
    return ClockOverride() ? ClockOverride()() : Clock::now();
}

void ProcessingLaunches::OnCreated() {
    const DateTimeSerializable now = DateTimeSerializable::FromTimePoint(Now());
    _data = Game::Get<Data::DataLaunches>();
    if (!_data) _data = Game::Add<Data::DataLaunches>();
    if (!_data) return;
    Data::DataLaunches& d = *_data;
    d.Launches = SaturatingAdd<std::int32_t>(d.Launches, 1);
    // Unset times become now, so a new record shows zero seconds away and enters the new-day
    // branch below.
    if (!d.ClosingTime.IsSet()) d.ClosingTime = now;
    if (!d.NextConsecutiveDay.IsSet()) d.NextConsecutiveDay = now;
    // A day is 24 hours from the launch that last opened one, not a calendar date. After such a
    // launch on Monday 10:00, Tuesday 09:00 gives a negative value and changes nothing, Tuesday
    // 20:00 gives about 0.42 and adds 1, and Wednesday 10:00 gives 1.0 and restarts the streak at
    // 1.
    const double days = static_cast<double>(SaturatingSub(now.value, d.NextConsecutiveDay.value)) / kTicksPerDay;
    if (days >= 0) {
        d.ConsecutiveDays = days < 1 ? SaturatingAdd<std::int32_t>(d.ConsecutiveDays, 1) : 1;
        d.NewDay = true;
        d.NextConsecutiveDay = DateTimeSerializable(SaturatingAdd(now.value, static_cast<std::int64_t>(kTicksPerDay)));
    }
    // The very first launch has just been given a streak of 1 above; only the streak is taken
    // back, NewDay stays true.
    if (d.IsFirst()) d.ConsecutiveDays = 0;
    d.SecondsFromLastFocus = WholeSeconds(d.ClosingTime, now);

    _onPrepareSavingData = Game::Application().OnPrepareSavingData().Listen(this, &ProcessingLaunches::PrepareSavingData);
}

void ProcessingLaunches::OnFocus(bool focus) {
    if (!focus || !_data) return;
    _data->SecondsFromLastFocus = WholeSeconds(_data->ClosingTime, DateTimeSerializable::FromTimePoint(Now()));
}

void ProcessingLaunches::PrepareSavingData() {
    if (_data) _data->ClosingTime = DateTimeSerializable::FromTimePoint(Now());
}

}  // namespace Quorvel::Processing
