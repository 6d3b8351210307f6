// Launch counting, the day streak and the seconds since the game was left, over several runs that
// share one preference store.

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <string>

#include "framework/core/application_events.h"
#include "framework/core/game.h"
#include "framework/core/game_registry.h"
#include "framework/services/processing_launches.h"
#include "tests/framework/core/core_fixture.h"

namespace {

using Quorvel::Game;
using Quorvel::Common::DateTimeSerializable;
using Quorvel::Processing::ProcessingLaunches;
using Clock = std::chrono::system_clock;
using std::chrono::hours;
using std::chrono::seconds;

// Plays several application runs against the launch tracker, with a clock the test moves by hand.
// StartRun builds a fresh core and tracker over the shared preferences and returns the tracker's
// data; EndRun saves and takes the run down, so the next StartRun reads what the last one left.
// Between runs a test changes the clock or writes the stored text itself, then checks launch
// count, streak, new-day flag and seconds away.
class LaunchesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook reads the member at each call, so changing it moves the tracker's time at once,
        // even in the middle of a run.
        ProcessingLaunches::SetClockForTests([this] { return now; });
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture and must be gone before the fixture is. EndRun
        // may be running for the second time here; with no core left it skips the save.
        ProcessingLaunches::SetClockForTests({});
        EndRun();
    }

    // One application start with the store of the runs before it.
    std::shared_ptr<Quorvel::Data::DataLaunches> StartRun() {
        Game::State() = {};
        core = std::make_unique<Quorvel::GameRegistry>();
        // The store has to be in place before the tracker is added, because the tracker's data is
        // filled from it during the start.
        core->SetPreferenceStore(&prefs);
        Game::SetCore(core.get());
        tracker = Quorvel::Processing::ProcessingBase::Add<ProcessingLaunches>();
        return tracker->data();
    }
    void EndRun() {
        // Saving comes before the core is dropped, as the core does the writing. Without it the
        // next run would see the values from before this one.
        if (core) core->SaveSessions();
        core.reset();
        tracker.reset();
        Game::SetCore(nullptr);
        Game::Application().Reset();
    }

    // A fixed starting moment keeps every expected time and difference the same on each test run.
    Clock::time_point now = Clock::time_point(seconds(1'700'000'000));
    axe_test::MemoryPrefs prefs;
    std::unique_ptr<Quorvel::GameRegistry> core;
    std::shared_ptr<ProcessingLaunches> tracker;
};

TEST_F(LaunchesTest, FirstStartEver) {
    auto d = StartRun();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Launches, 1);
    EXPECT_TRUE(d->IsFirst());
    // The very first start counts as a new day but not yet as a streak; the streak becomes 1 on
    // the next new-day start.
    EXPECT_EQ(d->ConsecutiveDays, 0);
    EXPECT_TRUE(d->NewDay);
    EXPECT_EQ(d->NextConsecutiveDay.ToTimePoint(), now + hours(24));
    EXPECT_EQ(d->ClosingTime.ToTimePoint(), now);
    EXPECT_EQ(d->SecondsFromLastFocus, 0);
    EXPECT_EQ(core->GetAll<ProcessingLaunches>().size(), 1u);
}

struct StartCase {
    int hoursAfterPrevious;
    int launches;
    int consecutiveDays;
    bool newDay;
};

// A new-day start at hour T opens the next window at T+24 and closes it at T+48, the end excluded.
// Counted from the first start, the runs fall at hours 0, 30, 40, 60, 156, 108 and 204. Hour 60
// lies in the window 54 to 78 set by hour 30, so the streak grows to 2. Hour 156 set the window
// 180 to 204, so 108 is too early and 204 just too late.
TEST_F(LaunchesTest, StreakOverASequenceOfStarts) {
    // Each run quits (and saves) at the moment it started, so ClosingTime is the previous start.
    const StartCase cases[] = {
        {0, 1, 0, true},
        {30, 2, 1, true},    // 6 h into the second window: the streak goes on
        {10, 3, 1, false},   // before the next window opens: nothing changes
        {20, 4, 2, true},    // 30 h after the last new-day start: the next day
        {96, 5, 1, true},    // days later: the streak starts again
        {-48, 6, 1, false},  // a clock set back: no new day, negative seconds stored as computed
        {96, 7, 1, true},    // exactly 48 h after the last new-day start is one day too late
    };
    for (const auto& c : cases) {
        now += hours(c.hoursAfterPrevious);
        auto d = StartRun();
        EXPECT_EQ(d->Launches, c.launches);
        EXPECT_EQ(d->ConsecutiveDays, c.consecutiveDays) << "launch " << c.launches;
        EXPECT_EQ(d->NewDay, c.newDay) << "launch " << c.launches;
        // EndRun saved at the same clock value as the previous start, so the step itself is the
        // time away: 30 hours give 108000 seconds, and -48 hours give -172800.
        EXPECT_EQ(d->SecondsFromLastFocus, c.hoursAfterPrevious * 3600LL) << "launch " << c.launches;
        EndRun();
    }
}

TEST_F(LaunchesTest, SecondsFromLastFocusCountsFromTheSaveOnFocusLoss) {
    auto d = StartRun();
    now += seconds(500);
    // The save stamps the closing time, and the later focus gain measures from that stamp.
    // Measuring from the start would give 590 instead of 90.
    core->SaveSessions();  // what the core does when focus is lost
    tracker->OnFocus(false);
    now += std::chrono::milliseconds(90'900);
    tracker->OnFocus(true);
    EXPECT_EQ(d->SecondsFromLastFocus, 90);  // truncated, not rounded
    EXPECT_EQ(d->Launches, 1);
}

TEST_F(LaunchesTest, StoredValuesAtTheLimitsSaturateInsteadOfWrapping) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int32_t kMaxCount = std::numeric_limits<std::int32_t>::max();
    // A window that opened an hour ago makes this start a new day that continues the streak, so
    // both counters try to go up.
    const std::int64_t inWindow = DateTimeSerializable::FromTimePoint(now - hours(1)).value;
    struct Case {
        const char* name;
        std::int32_t launches, days;
        std::int64_t next, closing;
        std::int32_t expectLaunches, expectDays;
        bool expectNewDay;
        std::int64_t expectSeconds;
    };
    const std::int64_t closingNow = DateTimeSerializable::FromTimePoint(now).value;
    // Stored times are in 100-nanosecond ticks, hence the division by 10'000'000. Subtracting the
    // earliest time from now would overflow, so the difference is held at the maximum before
    // dividing; subtracting the latest time fits and simply gives a negative result. A next day at
    // the earliest time is long missed, so the streak restarts at 1; at the latest time it has not
    // come yet, so the streak stays at 4.
    const Case cases[] = {
        {"launch count at its limit", kMaxCount, 4, inWindow, closingNow, kMaxCount, 5, true, 0},
        {"streak at its limit", 9, kMaxCount, inWindow, closingNow, 10, kMaxCount, true, 0},
        {"left at the earliest time", 9, 4, inWindow, kMin, 10, 5, true, kMax / 10'000'000},
        {"left at the latest time", 9, 4, inWindow, kMax, 10, 5, true, (closingNow - kMax) / 10'000'000},
        {"next day at the earliest time", 9, 4, kMin, closingNow, 10, 1, true, 0},
        {"next day at the latest time", 9, 4, kMax, closingNow, 10, 4, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Writing the stored text directly puts in values that no ordinary sequence of runs would
        // reach.
        prefs.values["Quorvel.Data.DataLaunches"] =
            R"({"Launches":)" + std::to_string(c.launches) + R"(,"ConsecutiveDays":)" + std::to_string(c.days) +
            R"(,"NextConsecutiveDay":{"value":)" + std::to_string(c.next) + R"(},"ClosingTime":{"value":)" +
            std::to_string(c.closing) + "}}";
        auto d = StartRun();
        EXPECT_EQ(d->Launches, c.expectLaunches);
        EXPECT_EQ(d->ConsecutiveDays, c.expectDays);
        EXPECT_EQ(d->NewDay, c.expectNewDay);
        EXPECT_EQ(d->SecondsFromLastFocus, c.expectSeconds);
        if (c.expectNewDay) {
            EXPECT_GT(d->NextConsecutiveDay.value, closingNow);
        }
        EndRun();
        // The comma ends the number in the search, so an expected 10 cannot match a stored 100.
        EXPECT_NE(prefs.values["Quorvel.Data.DataLaunches"].find(R"({"Launches":)" + std::to_string(c.expectLaunches) + ","),
                  std::string::npos);
    }
}

TEST(DateTimeSerializable, FileTimeFromTheUnixEpochAndItsJsonForm) {
    const DateTimeSerializable epoch = DateTimeSerializable::FromTimePoint(Clock::time_point{});
    EXPECT_EQ(epoch.value, 116'444'736'000'000'000LL);
    const auto t = Clock::time_point(seconds(1'700'000'000)) + std::chrono::microseconds(7);
    // Seven microseconds are 70 whole ticks, so the round trip loses nothing.
    EXPECT_EQ(DateTimeSerializable::FromTimePoint(t).ToTimePoint(), t);
    EXPECT_FALSE(DateTimeSerializable{}.IsSet());
    EXPECT_EQ(DateTimeSerializable{}.ToString(), "");

    Quorvel::Data::DataLaunches d;
    d.Launches = 3;
    d.ClosingTime = epoch;
    // NewDay and SecondsFromLastFocus do not appear in the stored text; a start works them out
    // again. An unset time is written as 0.
    EXPECT_EQ(d.ToJsonText(),
              R"({"Launches":3,"ConsecutiveDays":0,"NextConsecutiveDay":{"value":0},"ClosingTime":{"value":116444736000000000}})");
    EXPECT_EQ(d.GetName(), "Quorvel.Data.DataLaunches");
}

}  // namespace
