/*
 * Checks the queue that delivers events later. Send stores the event's current listeners together
 * with its arguments, and FireEvents delivers in the order sent, going on until events sent by the
 * listeners themselves are done too. Neighbouring sends of one event form a run, and storage
 * blocks are reused while firing. Changing an event replaces its listener list, and the old list
 * counts as retired until no queue can need it. That count is shared by all events, so tests that
 * expect 0 need earlier queues drained or destroyed.
 */
#include "framework/core/game_events.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/debug.h"
#include "platform/core/object.h"
#include "tests/support/log_expectations.h"

namespace {

using Quorvel::Event;
using Quorvel::GameEvents;

TEST(GameEvents, FiresInOrderIncludingEventsSentWhileFiring) {
    GameEvents queue;
    std::vector<std::string> calls;
    Event<std::string> a;
    Event<int> b;
    a.Add([&](std::string s) {
        calls.push_back("a:" + s);
        if (s == "first") queue.Send(b, 99);  // lands behind everything queued before it
    });
    b.Add([&](int v) { calls.push_back("b:" + std::to_string(v)); });

    queue.Send(a, std::string("first"));
    queue.Send(b, 1);
    queue.Send(a, std::string("second"));
    EXPECT_TRUE(calls.empty());
    queue.FireEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"a:first", "b:1", "a:second", "b:99"}));
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(GameEvents, CapturesListenersAndArgumentsWhenSent) {
    GameEvents queue;
    std::vector<std::string> calls;
    Event<const std::string&> ev;
    queue.Send(ev, "nobody listens");  // dropped, not queued
    EXPECT_EQ(queue.Pending(), 0u);

    auto early = ev.Add([&](const std::string& s) { calls.push_back("early:" + s); });
    {
        std::string text = "kept";
        queue.Send(ev, text);
        text = "changed";  // a const-reference argument is copied when sent
    }
    ev.Remove(early);                                                       // still called for the queued event
    ev.Add([&](const std::string& s) { calls.push_back("late:" + s); });  // not called for it
    queue.FireEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"early:kept"}));
}

TEST(GameEvents, EachDistinctListenerOncePerEvent) {
    GameEvents queue;
    int calls = 0;
    Event<> ev;
    auto token = ev.Add([&] { ++calls; });
    // The second callable shares the first one's token, so the two count as one listener and the
    // first alone is called.
    ev.Add(token, [&] { ++calls; });
    queue.Send(ev);
    queue.FireEvents();
    EXPECT_EQ(calls, 1);
}

TEST(GameEvents, ThrowingListenerEndsFiringAndLeavesTheRestQueued) {
    GameEvents queue;
    std::vector<int> calls;
    Event<int> ev;
    ev.Add([&](int v) {
        calls.push_back(v);
        if (v == 2) throw std::runtime_error("listener failed");
    });
    for (int i = 1; i <= 4; ++i) queue.Send(ev, i);
    // Event 1 is delivered and event 2 is used up by its failure, which leaves 3 and 4 queued.
    EXPECT_THROW(queue.FireEvents(), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Pending(), 2u);
    // Firing goes on with 3; the failed event is not tried again.
    queue.FireEvents();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4}));
}

TEST(GameEvents, ReferenceArgumentsReachListenersAsTheSameObject) {
    struct Options {
        int volume = 1;
    } options;
    GameEvents queue;
    // A non-const reference is queued as a reference, unlike a const one, which is copied. The
    // sender must therefore keep the object alive until the queue has fired.
    Event<Options&> ev;
    Options* seen = nullptr;
    ev.Add([&](Options& o) { seen = &o; });
    queue.Send(ev, options);
    queue.FireEvents();
    EXPECT_EQ(seen, &options);
}

TEST(GameEvents, RetiredListenerListsAreFreedOnceTheQueueDrains) {
    GameEvents queue;
    Event<int> ev;
    int calls = 0;
    ev.Add([&](int) { ++calls; });
    queue.FireEvents();  // reclaim whatever earlier tests left
    // Taken as a base so that the check below counts just the lists retired from here on.
    const auto before = Quorvel::detail::RetiredListeners::RetiredCount();
    queue.Send(ev, 1);
    for (int i = 0; i < 10; ++i) ev.Add([&](int) { ++calls; });  // each change retires a list
    EXPECT_GE(Quorvel::detail::RetiredListeners::RetiredCount(), before + 10);
    // The queued event holds the one-listener list, so that list can be freed only after it was
    // delivered; a drained queue then frees all of them.
    queue.FireEvents();
    EXPECT_EQ(calls, 1);  // the queued snapshot held one listener
    EXPECT_EQ(Quorvel::detail::RetiredListeners::RetiredCount(), 0u);
}

TEST(GameEvents, SendsOfOneEventShareListenersOnlyUntilTheListChanges) {
    GameEvents queue;
    std::vector<std::string> calls;
    Event<int> ev;
    // The returned listener keeps only the pointer to the name, which is fine for string literals.
    auto record = [&](const char* who) { return [&calls, who](int v) { calls.push_back(who + std::to_string(v)); }; };
    ev.Add(record("a"));
    ev.Add(record("c"));
    queue.Send(ev, 1);
    ev.Add(record("b"));  // events already queued keep the list they were sent with
    queue.Send(ev, 2);
    // Nothing changed since the send before, so events 2 and 3 use the same list, while event 1
    // still has the one without b.
    queue.Send(ev, 3);
    EXPECT_EQ(queue.Pending(), 3u);
    queue.FireEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1", "a2", "c2", "b2", "a3", "c3", "b3"}));
}

// Enough string events to fill several blocks, with listeners sending into the run that is firing
// and into new ones, so blocks are left and reused while the queue fires.
TEST(GameEvents, ManyEventsSentWhileFiringKeepTheirOrderAcrossBlocks) {
    GameEvents queue;
    std::vector<std::string> calls;
    Event<std::string> text;
    Event<int> number;
    constexpr int kSent = 3000;
    int echoes = 0;
    text.Add([&](std::string s) {
        calls.push_back(s);
        // The text is already in calls, so the first one sends 1 and the last 3000. These numbers
        // wait until all the texts are through.
        if (s.rfind("t", 0) == 0) queue.Send(number, static_cast<int>(calls.size()));
    });
    number.Add([&](int v) {
        calls.push_back("n" + std::to_string(v));
        // The 3000 numbers from the texts each bring one answer, -1 to -3000. The cap keeps
        // answers from being answered in turn, which would never end. Texts, numbers and answers
        // together make 9000 calls.
        if (echoes < kSent) queue.Send(number, -(++echoes));  // lands in the run that is firing
    });
    std::vector<std::string> expected;
    for (int i = 0; i < kSent; ++i) {
        std::string s = "t" + std::to_string(i) + std::string(40, 'x');  // no small-string storage
        queue.Send(text, s);
        expected.push_back(s);
    }
    queue.FireEvents();
    ASSERT_EQ(calls.size(), static_cast<std::size_t>(3 * kSent));
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), calls.begin()));
    // Then the numbers sent by the texts, one run growing as it fires: each answer right behind.
    EXPECT_EQ(calls[kSent], "n1");
    EXPECT_EQ(calls[kSent + 1], "n2");
    EXPECT_EQ(calls[2 * kSent - 1], "n" + std::to_string(kSent));
    EXPECT_EQ(calls[2 * kSent], "n-1");
    EXPECT_EQ(calls.back(), "n-" + std::to_string(kSent));
    EXPECT_EQ(queue.Pending(), 0u);

    calls.clear();
    // Does not begin with "t", so it sends no number and is the only call recorded.
    queue.Send(text, std::string("again"));  // the queue works on after reusing its blocks
    queue.FireEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"again"}));
}

TEST(GameEvents, ThrowConsumesOnlyTheFailedEventWhereverItSits) {
    struct Case {
        const char* name;
        // Number of the event, 1 to 5, whose listener throws.
        int failing;
    };
    // Events 1-3 share one run and 4-5 another; a throw at the first, inside, or at the end of a run.
    for (const Case& c : {Case{"first", 1}, Case{"inside", 2}, Case{"end of a run", 3}, Case{"last", 5}}) {
        SCOPED_TRACE(c.name);
        GameEvents queue;
        std::vector<std::string> calls;
        Event<std::string> a, b;
        auto listener = [&](std::string s) {
            calls.push_back(s);
            if (s == "e" + std::to_string(c.failing) + std::string(30, '-')) throw std::runtime_error("failed");
        };
        a.Add(listener);
        b.Add(listener);
        std::vector<std::string> all;
        for (int i = 1; i <= 5; ++i) {
            all.push_back("e" + std::to_string(i) + std::string(30, '-'));
            // Events 1 to 3 go to one event and 4 and 5 to another, since a change of event is
            // what ends a run.
            queue.Send(i <= 3 ? a : b, all.back());
        }
        EXPECT_THROW(queue.FireEvents(), std::runtime_error);
        // With failing = 2 the calls are e1 and e2, and 5 - 2 = 3 events stay queued. The second
        // firing adds e3 to e5 and does not throw, because the failed event is gone.
        EXPECT_EQ(calls, std::vector<std::string>(all.begin(), all.begin() + c.failing));
        EXPECT_EQ(queue.Pending(), static_cast<std::size_t>(5 - c.failing));
        queue.FireEvents();
        EXPECT_EQ(calls, all);  // each once
        EXPECT_EQ(queue.Pending(), 0u);
    }
    // Every queue has drained or gone: retired lists can be freed again.
    Quorvel::detail::RetiredListeners::Reclaim();
    EXPECT_EQ(Quorvel::detail::RetiredListeners::RetiredCount(), 0u);
}

TEST(GameEvents, QueueDestroyedWithEventsQueuedFreesThemAndLetsListsGo) {
    // Declared outside the block so that it outlives the queue: what is tested is the queue's end,
    // not the event's.
    Event<std::string> ev;
    int calls = 0;
    ev.Add([&](std::string) { ++calls; });
    {
        GameEvents queue;
        for (int i = 0; i < 100; ++i) queue.Send(ev, std::string(64, 'q'));  // heap strings: leak-checked
        ev.Add([&](std::string) { ++calls; });                            // retires the list queued above
    }
    // Destroying the queue drops its events without delivering them.
    EXPECT_EQ(calls, 0);
    Quorvel::detail::RetiredListeners::Reclaim();
    EXPECT_EQ(Quorvel::detail::RetiredListeners::RetiredCount(), 0u);
}

TEST(GameEvents, ArgumentsOfAnySizeAndAlignmentArriveIntact) {
    // Stricter than the usual alignment, so the queue has to place the argument itself; the
    // address check in the listener confirms it.
    struct alignas(64) Aligned {
        std::uint64_t value;
    };
    struct Large {
        // 15000 values of 4 bytes are 60000 bytes, which is also why the test keeps its own one on
        // the heap.
        std::array<std::uint32_t, 15000> values{};  // most of a block
    };
    GameEvents queue;
    Event<int> small;
    Event<const Aligned&> aligned;
    Event<const Large&> large;
    std::vector<std::uint64_t> seen;
    small.Add([&](int v) { seen.push_back(static_cast<std::uint64_t>(v)); });
    aligned.Add([&](const Aligned& a) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&a) % 64, 0u);
        seen.push_back(a.value);
    });
    // Adds the first and the last value, 40 + 2 = 42, so damage at either end of the copy would
    // show.
    large.Add([&](const Large& l) { seen.push_back(l.values.front() + l.values.back()); });
    auto big = std::make_unique<Large>();
    big->values.front() = 40;
    big->values.back() = 2;
    for (int round = 0; round < 3; ++round) {  // misaligns the cursor, then fills blocks past their end
        queue.Send(small, 1);
        // This temporary is gone when the statement ends, so the listener can only be seeing the
        // queue's copy.
        queue.Send(aligned, Aligned{7});
        queue.Send(large, *big);
    }
    queue.FireEvents();
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{1, 7, 42, 1, 7, 42, 1, 7, 42}));
}

struct SelfFreeing : platform::Object {
    // Points at the owner that keeps this object alive. With no other owner, resetting it destroys
    // the object while its own method is running.
    std::shared_ptr<SelfFreeing>* holder = nullptr;
    std::vector<int>* calls = nullptr;
    void OnValue(int v) {
        std::vector<int>* out = calls;
        out->push_back(v);
        if (v == 2) holder->reset();  // frees this object; nothing touches it after
    }
};

TEST(GameEvents, ListenerFreedDuringItsRunIsNotCalledAgain) {
    GameEvents queue;
    std::vector<int> calls;
    auto listener = std::make_shared<SelfFreeing>();
    // The test's own pointer is the only owner; a second shared_ptr would keep the listener alive
    // and defeat the test.
    listener->holder = &listener;
    listener->calls = &calls;
    Event<int> ev;
    ev.Add(listener.get(), &SelfFreeing::OnValue);
    for (int i = 1; i <= 4; ++i) queue.Send(ev, i);
    queue.FireEvents();
    // Events 3 and 4 were queued with the listener attached, yet they pass without a call because
    // it is gone by then.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(GameEvents, FiringFromInsideAListenerIsRefusedAndTheOuterCallFiresAll) {
    axe_test::ExpectError("FireEvents: called from a listener while firing, ignored");
    platform::LogCapture log;
    GameEvents queue;
    std::vector<int> calls;
    Event<int> ev;
    ev.Add([&](int v) {
        calls.push_back(v);
        if (v == 1) {
            queue.Send(ev, 3);
            // The nested call returns without delivering anything. Event 3 was queued behind 2,
            // and the outer call takes both after this listener returns.
            queue.FireEvents();
        }
    });
    queue.Send(ev, 1);
    queue.Send(ev, 2);
    queue.FireEvents();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
    // A nested firing would have recorded 1, 2, 3 as well, so it is this line that proves the
    // refusal.
    EXPECT_TRUE(log.Contains(platform::LogChannel::Error, "FireEvents: called from a listener while firing, ignored"));
}

}  // namespace
