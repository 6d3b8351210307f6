/*
 * Collects warning and error lines while a test runs and compares them with what the test
 * declared. ExpectLog stores declarations in the one LogWatch, whose log sink is attached when a
 * test starts and detached when it ends; Verify then matches the two lists and reports the
 * differences as test failures. WatchLogInEveryTest must have installed the watch first, and a
 * mutex guards both lists.
 */
#include "tests/support/log_expectations.h"

#include <gtest/gtest.h>

#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace axe_test {
namespace {

using platform::LogChannel;
using platform::LogEntry;

struct Expectation {
    LogChannel channel;
    std::string fragment;
    bool seen = false;
};

const char* ChannelName(LogChannel channel) {
    return channel == LogChannel::Error ? "error" : channel == LogChannel::Warning ? "warning" : "info";
}

/// The lines of the running test and what it declared; lines may come from worker threads.
class LogWatch : public ::testing::EmptyTestEventListener {
public:
    // Null until WatchLogInEveryTest sets it through the returned reference.
    static LogWatch*& Current() {
        static LogWatch* current = nullptr;
        return current;
    }

    void Expect(LogChannel channel, std::string_view fragment) {
        std::lock_guard lock(_mutex);
        _expected.push_back({channel, std::string(fragment)});
    }

    void OnTestStart(const ::testing::TestInfo&) override {
        {
            // Declarations made before the test started, such as in a suite's static setup, are
            // dropped here.
            std::lock_guard lock(_mutex);
            _lines.clear();
            _expected.clear();
        }
        _token = platform::Debug::AddSink([this](const LogEntry& e) {
            if (e.channel == LogChannel::Info) return;
            std::lock_guard lock(_mutex);
            _lines.push_back(e);
        });
    }

    // Runs before the result printer's OnTestEnd (end events go to listeners in reverse), so a
    // failure added here is part of the test's result.
    void OnTestEnd(const ::testing::TestInfo&) override {
        platform::Debug::RemoveSink(_token);
        _token = 0;
        Verify();
    }

    /// Fails the running test for each line nobody declared and each declaration nothing met,
    /// then forgets both.
    void Verify() {
        std::vector<LogEntry> lines;
        std::vector<Expectation> expected;
        {
            std::lock_guard lock(_mutex);
            // Both lists are moved out under the lock, so matching and reporting run without
            // blocking threads that log. A further Verify then starts from empty lists.
            lines = std::exchange(_lines, {});
            expected = std::exchange(_expected, {});
        }
        std::ostringstream unexpected;
        for (const LogEntry& line : lines) {
            bool declared = false;
            // No early exit: one line can satisfy several declarations, and one declaration covers
            // any number of lines. With Error "cannot read" declared, the error lines "cannot read
            // a" and "cannot read b" both pass, but a warning with that text fails the test.
            for (Expectation& e : expected) {
                if (e.channel != line.channel || line.text.find(e.fragment) == std::string::npos) continue;
                e.seen = true;
                declared = true;
            }
            if (!declared) unexpected << "\n  " << ChannelName(line.channel) << ": " << line.text;
        }
        if (!unexpected.str().empty()) ADD_FAILURE() << "log lines the test did not expect:" << unexpected.str();
        for (const Expectation& e : expected)
            if (!e.seen)
                ADD_FAILURE() << "expected a log " << ChannelName(e.channel) << " line containing \"" << e.fragment
                              << "\", none came";
    }

private:
    std::mutex _mutex;
    std::vector<LogEntry> _lines;
    std::vector<Expectation> _expected;
    std::uint64_t _token = 0;
};

}  // namespace

void ExpectLog(LogChannel channel, std::string_view fragment) {
    LogWatch* watch = LogWatch::Current();
    if (!watch) {
        ADD_FAILURE() << "ExpectLog without the log watch installed (use the test support main)";
        return;
    }
    if (channel == LogChannel::Info) {
        ADD_FAILURE() << "info lines are not watched; check them through a LogCapture";
        return;
    }
    watch->Expect(channel, fragment);
}

void VerifyLogSoFar() {
    // Does nothing when no watch is installed, whereas ExpectLog fails the test.
    if (LogWatch* watch = LogWatch::Current()) watch->Verify();
}

void WatchLogInEveryTest() {
    // Repeated calls change nothing; a second listener would collect and judge the same lines
    // again.
    if (LogWatch::Current()) return;
    auto* watch = new LogWatch;  // owned by gtest's listener list
    LogWatch::Current() = watch;
    ::testing::UnitTest::GetInstance()->listeners().Append(watch);
}

}  // namespace axe_test
