#include "framework/services/processing_launches.h"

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

// Truncated toward zero, so a clock set back gives a negative count, stored as computed.
std::int64_t WholeSeconds(const DateTimeSerializable& from, const DateTimeSerializable& to) {
    return (to.value - from.value) / kTicksPerSecond;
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
    d.Launches += 1;
    if (!d.ClosingTime.IsSet()) d.ClosingTime = now;
    if (!d.NextConsecutiveDay.IsSet()) d.NextConsecutiveDay = now;
    const double days = static_cast<double>(now.value - d.NextConsecutiveDay.value) / kTicksPerDay;
    if (days >= 0) {
        d.ConsecutiveDays = days < 1 ? d.ConsecutiveDays + 1 : 1;
        d.NewDay = true;
        d.NextConsecutiveDay = DateTimeSerializable(now.value + static_cast<std::int64_t>(kTicksPerDay));
    }
    if (d.IsFirst()) d.ConsecutiveDays = 0;
    d.SecondsFromLastFocus = WholeSeconds(d.ClosingTime, now);

    auto& prepare = Game::Application().OnPrepareSavingData();
    prepare.Remove(this, &ProcessingLaunches::PrepareSavingData);
    prepare.Add(this, &ProcessingLaunches::PrepareSavingData);
}

void ProcessingLaunches::OnFocus(bool focus) {
    if (!focus || !_data) return;
    _data->SecondsFromLastFocus = WholeSeconds(_data->ClosingTime, DateTimeSerializable::FromTimePoint(Now()));
}

void ProcessingLaunches::PrepareSavingData() {
    if (_data) _data->ClosingTime = DateTimeSerializable::FromTimePoint(Now());
}

}  // namespace Quorvel::Processing
