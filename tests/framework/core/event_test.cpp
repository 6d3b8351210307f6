/*
 * Checks how an event stores and calls its listeners, which are either a method on an object or a
 * callable held under a token. The same listener may be attached several times: Invoke calls every
 * attachment, while FireUnique calls each distinct listener once, in subscription order. Most
 * tests write a tag and the value into one vector of strings, so a single comparison covers both
 * which listeners ran and in what order.
 */
#include "framework/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/game_events.h"
#include "platform/core/object.h"

namespace {

using Quorvel::Event;
using Quorvel::GameEvents;

// Derives from platform::Object, and the freed-target test relies on the event noticing that such
// an object is gone. The handlers dereference calls unchecked, so it must be set before the first
// firing.
struct Listener : platform::Object {
    std::vector<std::string>* calls = nullptr;
    std::string tag;
    void OnValue(int v) { calls->push_back(tag + std::to_string(v)); }
    void Other(int v) { calls->push_back(tag + "other" + std::to_string(v)); }
};

TEST(Event, SameListenerThreeTimesInvokesThriceFiresUniqueOnce) {
    std::vector<std::string> calls;
    Listener a;
    a.calls = &calls;
    a.tag = "a";
    Event<int> ev;
    for (int i = 0; i < 3; ++i) ev.Add(&a, &Listener::OnValue);
    ev.Add(&a, &Listener::Other);  // same object, other method: a different listener

    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a1", "a1", "aother1"}));
    calls.clear();
    ev.FireUnique(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "aother2"}));
}

TEST(Event, LongListsWithDuplicatesFireEachDistinctListenerOnceInOrder) {
    // Past a handful of listeners duplicates are found by sorting; order must still be subscription order.
    std::vector<std::string> calls;
    // The event is given raw pointers, so the listeners need fixed addresses; a vector of plain
    // Listener values would move them as it grew.
    std::vector<std::unique_ptr<Listener>> owners;
    Event<int> ev;
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        owners.push_back(std::make_unique<Listener>());
        owners.back()->calls = &calls;
        owners.back()->tag = "L" + std::to_string(i) + ":";
        expected.push_back(owners.back()->tag + "0");
    }
    for (int i = 0; i < 40; ++i) {
        ev.Add(owners[static_cast<std::size_t>(i)].get(), &Listener::OnValue);
        // Index i / 2 is at most i, so it is already attached: i = 3 repeats L1 and i = 6 repeats
        // L3. The 14 repeats bring the list to 54 entries, of which 40 may fire.
        if (i % 3 == 0) ev.Add(owners[static_cast<std::size_t>(i / 2)].get(), &Listener::OnValue);  // an earlier one again
    }
    ev.FireUnique(0);
    EXPECT_EQ(calls, expected);
}

TEST(Event, RemoveThenAddNeverAttachesTwiceAndRemovesLastOccurrence) {
    std::vector<std::string> calls;
    Listener a, b;
    a.calls = b.calls = &calls;
    a.tag = "a";
    b.tag = "b";
    Event<int> ev;
    // The first Remove finds nothing and changes nothing; each later one takes out the entry added
    // in the round before, so the count stays at 1.
    for (int i = 0; i < 3; ++i) {
        ev.Remove(&a, &Listener::OnValue);
        ev.Add(&a, &Listener::OnValue);
    }
    EXPECT_EQ(ev.Count(), 1u);

    ev.Add(&b, &Listener::OnValue);
    ev.Add(&a, &Listener::OnValue);  // a, b, a
    ev.Remove(&a, &Listener::OnValue);  // the last a goes
    ev.Invoke(0);
    // Had the first a been removed instead, the order would be b0, a0.
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "b0"}));

    ev.Remove(&b, &Listener::Other);  // not attached: no change
    EXPECT_EQ(ev.Count(), 2u);
}

TEST(Event, TokensFunctionsAndRemoveAll) {
    std::vector<std::string> calls;
    Event<int> ev;
    auto t1 = ev.Add([&](int v) { calls.push_back("L" + std::to_string(v)); });
    auto t2 = ev.Add([&](int v) { calls.push_back("M" + std::to_string(v)); });
    EXPECT_NE(t1, t2);
    ev.Remove(t1);
    // Adding under a token that was removed puts the callable at the end of the list, which is why
    // N5 follows M5.
    ev.Add(t1, [&](int v) { calls.push_back("N" + std::to_string(v)); });
    ev.Remove(t1);
    ev.Add(t1, [&](int v) { calls.push_back("N" + std::to_string(v)); });
    ev.Invoke(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"M5", "N5"}));

    Listener a;
    a.calls = &calls;
    a.tag = "a";
    ev.Add(&a, &Listener::OnValue);
    ev.Add(&a, &Listener::Other);
    ev.RemoveAll(&a);
    // Both methods of a are gone; the two callables, M and N, remain.
    EXPECT_EQ(ev.Count(), 2u);
}

TEST(Event, ListenersMayChangeTheListWhileItFires) {
    std::vector<std::string> calls;
    Event<int> ev;
    // Declared ahead of the first listener, which captures it by reference, and filled in before
    // anything fires.
    Quorvel::ListenerToken second;
    ev.Add([&](int) {
        calls.push_back("first");
        ev.Remove(second);
        ev.Add([&](int) { calls.push_back("late"); });
    });
    second = ev.Add([&](int) { calls.push_back("second"); });
    ev.FireUnique(0);  // the snapshot taken at the start is fired
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    ev.Invoke(0);
    // The list now holds first and late. This round attaches another late, so only the first two
    // entries are checked, not the length.
    EXPECT_EQ(calls[0], "first");
    EXPECT_EQ(calls[1], "late");
}

TEST(Event, FiringAnEventFromItsOwnListenerIsAllowed) {
    int depth = 0;
    int calls = 0;
    Event<int> ev;
    Listener dup;  // duplicates force the buffered path
    std::vector<std::string> sink;
    dup.calls = &sink;
    ev.Add(&dup, &Listener::OnValue);
    ev.Add(&dup, &Listener::OnValue);
    ev.Add([&](int v) {
        ++calls;
        // Firings with 0 and 1 each start a nested one, and the third, with 2, finds depth at 2
        // and stops: three calls in all.
        if (depth++ < 2) ev.FireUnique(v + 1);
    });
    ev.FireUnique(0);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(sink, (std::vector<std::string>{"0", "1", "2"}));
}

TEST(Event, FreedTargetIsSkippedByAQueuedSnapshot) {
    std::vector<std::string> calls;
    Event<int> ev;
    GameEvents queue;
    auto gone = std::make_shared<Listener>();
    gone->calls = &calls;
    gone->tag = "gone";
    Listener stays;
    stays.calls = &calls;
    stays.tag = "stays";
    ev.Add(gone.get(), &Listener::OnValue);
    ev.Add(&stays, &Listener::OnValue);
    queue.Send(ev, 1);
    gone.reset();  // freed without unsubscribing
    queue.FireEvents();
    EXPECT_EQ(calls, (std::vector<std::string>{"stays1"}));
}

TEST(Event, MoveListenersToKeepsOrderAndEmptiesTheSource) {
    std::vector<std::string> calls;
    Event<int> from, to;
    to.Add([&](int) { calls.push_back("to"); });
    from.Add([&](int) { calls.push_back("x"); });
    from.Add([&](int) { calls.push_back("y"); });
    // Moved listeners go behind those the target already has.
    from.MoveListenersTo(to);
    EXPECT_TRUE(from.Empty());
    to.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"to", "x", "y"}));
}

TEST(Event, ConcurrentSubscribersLoseNoChange) {
    Event<int> ev;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            std::vector<Quorvel::ListenerToken> mine;
            for (int i = 0; i < kPerThread; ++i) mine.push_back(ev.Add([](int) {}));
            // Each thread removes only tokens it got itself, the first 100 of its 200, so 4 * 100
            // = 400 listeners must remain.
            for (int i = 0; i < kPerThread / 2; ++i) ev.Remove(mine[static_cast<std::size_t>(i)]);
        });
    }
    int fired = 0;
    for (int i = 0; i < 50; ++i) ev.Invoke(i), ++fired;  // reading while others write
    // The count is exact only once no thread is still changing the list.
    for (auto& th : threads) th.join();
    EXPECT_EQ(ev.Count(), static_cast<std::size_t>(kThreads * kPerThread / 2));
    EXPECT_EQ(fired, 50);
}

}  // namespace
