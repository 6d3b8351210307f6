/*
 * Drives the tick scheduler directly, with no registry: the fixture owns the scheduler, and each
 * test plays the engine by calling OnTick and OnFixedTick itself. Subscribers write down the calls
 * they get, so order, repeats and omissions all show in one list. Covered are the order of a pass,
 * changes made while one is running, subscribers that have been freed, and the way frame times add
 * up to whole seconds.
 */
#include "framework/core/game_ticks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/game.h"
#include "platform/app/debug.h"
#include "tests/support/log_expectations.h"

namespace {

using Quorvel::GameTicks;

// Sits in two tick lists at once. It logs its tag with the frame time in hundredths, so "t" with
// 0.5 gives "t:50", and then runs the optional callback, through which a test can change the lists
// in the middle of a pass.
struct Ticker : platform::Object, Quorvel::ITick, Quorvel::IFixedTick {
    Ticker(std::vector<std::string>& log, std::string tag) : platform::Object(tag), log(log) {}
    void OnTick(float dt) override {
        log.push_back(name() + ":" + std::to_string(static_cast<int>(dt * 100)));
        if (onTick) onTick();
    }
    void OnFixedTick() override { log.push_back(name() + ":fixed"); }
    std::vector<std::string>& log;
    std::function<void()> onTick;
};

// Pairs each call with the frame it came in. The test must raise frame itself before every OnTick.
struct Seconds : platform::Object, Quorvel::ISecondsTick {
    std::vector<std::pair<int, float>> calls;  // frame, seconds
    int frame = 0;
    void OnSecondsTick(float seconds) override { calls.emplace_back(frame, seconds); }
};

class GameTicksTest : public ::testing::Test {
protected:
    void SetUp() override { Quorvel::Game::State().FrameworkLogLevel = Quorvel::LogLevel::Verbose; }
    // Game::State() is shared by all tests in the process, so the log level set above must not
    // leak into the next one.
    void TearDown() override { Quorvel::Game::State() = {}; }
    std::vector<std::string> calls;
    GameTicks ticks;
};

// One Add enters the object in the list of every tick interface it has, and one Remove takes it
// out of them all. The second Add changes nothing, so a single OnTick gives one "t:50" and not
// two. Null and an object without a tick interface leave the count at 0.
TEST_F(GameTicksTest, OneAddEntersEveryListOneRemoveLeavesThem) {
    platform::LogCapture log;
    auto t = std::make_shared<Ticker>(calls, "t");
    ticks.Add(t);
    ticks.Add(t);  // second add: no-op, no line
    ticks.OnTick(0.5f);
    ticks.OnFixedTick();
    EXPECT_EQ(calls, (std::vector<std::string>{"t:50", "t:fixed"}));
    EXPECT_EQ(log.Count(platform::LogChannel::Info, "[ITick] Add object:  t "), 1);
    EXPECT_EQ(log.Count(platform::LogChannel::Info, "[IFixedTick] Add object:  t "), 1);

    ticks.Remove(t);
    calls.clear();
    ticks.OnTick(0.5f);
    ticks.OnFixedTick();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.Count(platform::LogChannel::Info, "[ITick] Remove object:  t "), 1);

    ticks.Add(nullptr);  // ignored
    auto plain = std::make_shared<platform::Object>("plain");
    ticks.Add(plain);
    EXPECT_EQ(ticks.TickCount(), 0u);
}

// A pass goes from the last added to the first. A removal counts at once, even for a subscriber
// whose turn has not come, while an addition waits for the next pass. The first pass is therefore
// c, b and the second late, c, b.
TEST_F(GameTicksTest, ReverseOrderAndChangesDuringAPass) {
    auto a = std::make_shared<Ticker>(calls, "a");
    auto b = std::make_shared<Ticker>(calls, "b");
    auto c = std::make_shared<Ticker>(calls, "c");
    auto late = std::make_shared<Ticker>(calls, "late");
    ticks.Add(a);
    ticks.Add(b);
    ticks.Add(c);
    // c runs first: it removes a (not reached yet) and adds late (first called next frame).
    c->onTick = [&] {
        ticks.Remove(a);
        ticks.Add(late);
        // Makes the change happen once; otherwise the second pass would remove and add again.
        c->onTick = nullptr;
    };
    ticks.OnTick(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"c:0", "b:0"}));
    calls.clear();
    ticks.OnTick(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"late:0", "c:0", "b:0"}));
}

// A removal followed by an addition must neither cancel the subscription nor leave two entries.
TEST_F(GameTicksTest, RemoveThenAddBeforeAPassGivesOneCallPerFrame) {
    auto a = std::make_shared<Ticker>(calls, "a");
    ticks.Add(a);
    ticks.Remove(a);
    ticks.Add(a);
    ticks.OnTick(0);
    ticks.OnTick(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:0", "a:0"}));
    EXPECT_EQ(ticks.TickCount(), 1u);
}

// The scheduler does not keep its subscribers alive, so an owner must call Remove before letting
// go. Here a is freed while still listed: b is called as usual, a is reported and dropped, and the
// count falls from 2 to 1.
TEST_F(GameTicksTest, SubscriberFreedWithoutRemoveIsReportedAndDropped) {
#ifdef NDEBUG
    GTEST_SKIP() << "checked in debug builds only";
#endif
    axe_test::ExpectError("GameTicks: a subscriber was freed without Remove; dropped");
    platform::LogCapture log;
    auto a = std::make_shared<Ticker>(calls, "a");
    auto b = std::make_shared<Ticker>(calls, "b");
    ticks.Add(a);
    ticks.Add(b);
    a.reset();
    ticks.OnTick(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:0"}));
    EXPECT_EQ(ticks.TickCount(), 1u);
    EXPECT_TRUE(log.Contains(platform::LogChannel::Error, "freed without Remove"));
}

// The frame of 2 seconds would be long enough for a seconds call if s were still listed. Dispose
// is not final: a works again as soon as it is added.
TEST_F(GameTicksTest, DisposeEmptiesEverythingUntilAddedAgain) {
    auto a = std::make_shared<Ticker>(calls, "a");
    auto s = std::make_shared<Seconds>();
    ticks.Add(a);
    ticks.Add(s);
    ticks.Dispose();
    ticks.OnTick(2.0f);
    ticks.OnFixedTick();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(s->calls.empty());
    ticks.Add(a);
    ticks.OnTick(0);
    EXPECT_EQ(calls.size(), 1u);
}

struct SecondsCase {
    const char* name;
    std::vector<float> frames;
    std::vector<std::pair<int, float>> expected;  // (frame, seconds)
    // Has a failing case print its name instead of the raw bytes of the struct.
    friend void PrintTo(const SecondsCase& c, std::ostream* os) { *os << c.name; }
};

class SecondsTickArithmetic : public GameTicksTest, public ::testing::WithParamInterface<SecondsCase> {};

TEST_P(SecondsTickArithmetic, CallsInTheExpectedFrames) {
    const SecondsCase& c = GetParam();
    auto s = std::make_shared<Seconds>();
    ticks.Add(s);
    for (float dt : c.frames) {
        // Raised before the tick, so the expected frames count from 1.
        ++s->frame;
        ticks.OnTick(dt);
    }
    EXPECT_EQ(s->calls, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SecondsTickArithmetic,
    ::testing::Values(
        // 0.4 s frames in single precision: the remainders drift around 0.2 and 0.0.
        SecondsCase{"FourTenths", std::vector<float>(10, 0.4f), {{3, 1.f}, {5, 2.f}, {8, 3.f}, {10, 4.f}}},
        // A 3.5 s frame is caught up one call a frame.
        SecondsCase{"LongFrame", {3.5f, 0.f, 0.f, 0.f}, {{1, 1.f}, {2, 2.f}, {3, 3.f}}},
        // Time scale 0: nothing ever fires.
        SecondsCase{"Paused", std::vector<float>(100, 0.f), {}}),
    [](const auto& p) { return std::string(p.param.name); });

// The subscriber sees 1, 2 and, after being removed and added, 1 again.
TEST_F(GameTicksTest, SecondsCountRestartsWhenAddedAgain) {
    auto s = std::make_shared<Seconds>();
    ticks.Add(s);
    ticks.OnTick(1.0f);
    ticks.OnTick(1.0f);
    ticks.Remove(s);
    ticks.Add(s);
    ticks.OnTick(1.0f);
    ASSERT_EQ(s->calls.size(), 3u);
    EXPECT_EQ(s->calls[2].second, 1.f);
    EXPECT_EQ(ticks.SecondsTickCount(), 1u);
}

}  // namespace
