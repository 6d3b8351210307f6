// Attachments that detach themselves: listening twice, resets that take only their own entry, an
// event that goes first, listeners handed to another event, and threads.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/core/event.h"

namespace {

using Quorvel::Event;
using Quorvel::ScopedListener;

struct Listener {
    std::vector<std::string>* calls = nullptr;
    std::string tag;
    void OnValue(int v) { calls->push_back(tag + std::to_string(v)); }
};

class ScopedListenerTest : public ::testing::Test {
protected:
    ScopedListenerTest() {
        a.calls = b.calls = &calls;
        a.tag = "a";
        b.tag = "b";
    }
    std::vector<std::string> Fire(const Event<int>& ev, int v) {
        calls.clear();
        ev.Invoke(v);
        return calls;
    }
    std::vector<std::string> calls;
    Listener a, b;
};

TEST_F(ScopedListenerTest, ListeningTwiceAttachesOnceAndAResetTakesOnlyItsOwnEntry) {
    Event<int> ev;
    ScopedListener first = ev.Listen(&a, &Listener::OnValue);
    // Listening again into the same holder (a screen shown twice) keeps one live attachment: the
    // old holder's reset must not take the new entry with it.
    first = ev.Listen(&a, &Listener::OnValue);
    EXPECT_EQ(Fire(ev, 1), (std::vector<std::string>{"a1"}));

    // A second holder of the same pair replaces the entry, as removing and then adding does.
    ScopedListener second = ev.Listen(&a, &Listener::OnValue);
    EXPECT_EQ(ev.Count(), 1u);
    first.Reset();
    EXPECT_EQ(Fire(ev, 2), (std::vector<std::string>{"a2"}));
    second.Reset();
    EXPECT_TRUE(ev.Empty());

    // Removed by hand, then attached by hand again: the scoped reset leaves the hand-made entry.
    ScopedListener scoped = ev.Listen(&a, &Listener::OnValue);
    ev.Remove(&a, &Listener::OnValue);
    ev.Add(&a, &Listener::OnValue);
    scoped.Reset();
    EXPECT_EQ(Fire(ev, 3), (std::vector<std::string>{"a3"}));

    // With the pair held twice by hand, listening removes one of them, as the idiom does.
    ev.Add(&a, &Listener::OnValue);
    scoped = ev.Listen(&a, &Listener::OnValue);
    EXPECT_EQ(ev.Count(), 2u);
}

TEST_F(ScopedListenerTest, DestroyMoveAndResetDetachExactlyOnce) {
    Event<int> ev;
    {
        ScopedListener inner = ev.Listen(&a, &Listener::OnValue);
        ScopedListener keep = ev.Listen(&b, &Listener::OnValue);
        ScopedListener moved(std::move(keep));
        EXPECT_FALSE(keep.Connected());  // NOLINT(bugprone-use-after-move): a moved-from holder is empty
        keep.Reset();                     // and resetting it detaches nothing
        EXPECT_EQ(Fire(ev, 1), (std::vector<std::string>{"a1", "b1"}));
        EXPECT_TRUE(moved.Connected());
    }
    EXPECT_TRUE(ev.Empty());

    ScopedListener holder = ev.Listen(&a, &Listener::OnValue);
    holder = ev.Listen(&b, &Listener::OnValue);  // assigning over a live holder detaches its entry
    EXPECT_EQ(Fire(ev, 2), (std::vector<std::string>{"b2"}));
    holder.Reset();
    holder.Reset();
    EXPECT_FALSE(holder.Connected());
    // Reconnect after a reset, as a component re-enabled does.
    holder = ev.Listen(&a, &Listener::OnValue);
    EXPECT_EQ(Fire(ev, 3), (std::vector<std::string>{"a3"}));
}

TEST_F(ScopedListenerTest, TheEventGoingFirstLeavesAHolderThatDetachesNothing) {
    auto ev = std::make_unique<Event<int>>();
    ScopedListener holder = ev->Listen(&a, &Listener::OnValue);
    EXPECT_TRUE(holder.Connected());
    ev.reset();
    EXPECT_FALSE(holder.Connected());
    holder.Reset();

    // Handed on, then the taking event goes too.
    auto from = std::make_unique<Event<int>>();
    auto to = std::make_unique<Event<int>>();
    holder = from->Listen(&a, &Listener::OnValue);
    from->MoveListenersTo(*to);
    to.reset();
    EXPECT_FALSE(holder.Connected());
    from.reset();
}

// Function-local statics die in reverse order of construction: the holder, made first, outlives
// the event and detaches after the event is gone, at exit.
ScopedListener& LongLivedHolder() {
    static ScopedListener holder;
    return holder;
}
Event<int>& StaticEvent() {
    static Event<int> ev;
    return ev;
}
Listener& StaticTarget() {
    static Listener target;
    return target;
}

TEST_F(ScopedListenerTest, AHolderMayOutliveAStaticEvent) {
    ScopedListener& holder = LongLivedHolder();
    holder = StaticEvent().Listen(&StaticTarget(), &Listener::OnValue);
    EXPECT_EQ(StaticEvent().Count(), 1u);
}

TEST_F(ScopedListenerTest, ListenersHandedToAnotherEventAreDetachedThere) {
    // A placeholder module hands its listeners to the real one; holders made on the placeholder
    // must still detach.
    Event<int> placeholder, real, later;
    ScopedListener held = placeholder.Listen(&a, &Listener::OnValue);
    placeholder.MoveListenersTo(real);
    EXPECT_TRUE(placeholder.Empty());
    EXPECT_EQ(Fire(real, 1), (std::vector<std::string>{"a1"}));

    ScopedListener fresh = placeholder.Listen(&b, &Listener::OnValue);  // the placeholder is still usable
    EXPECT_EQ(Fire(placeholder, 2), (std::vector<std::string>{"b2"}));

    real.MoveListenersTo(later);  // handed on twice
    EXPECT_TRUE(held.Connected());
    held.Reset();
    EXPECT_TRUE(later.Empty());
    fresh.Reset();
    EXPECT_TRUE(placeholder.Empty());
}

TEST_F(ScopedListenerTest, ThreadsListenAndResetWhileTheListenersAreHandedOn) {
    Event<int> from, to;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    std::vector<std::unique_ptr<Listener>> targets;
    for (int i = 0; i < kThreads * kPerThread; ++i) targets.push_back(std::make_unique<Listener>());
    std::vector<std::vector<ScopedListener>> kept(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                Listener* target = targets[static_cast<std::size_t>(t * kPerThread + i)].get();
                ScopedListener l = from.Listen(target, &Listener::OnValue);
                if (i % 2 == 0) kept[static_cast<std::size_t>(t)].push_back(std::move(l));
            }
        });
    }
    from.MoveListenersTo(to);  // while the threads subscribe
    for (auto& th : threads) th.join();
    EXPECT_EQ(from.Count() + to.Count(), static_cast<std::size_t>(kThreads * kPerThread / 2));

    // Detaching from every thread while the entries move once more.
    Event<int> third;
    threads.clear();
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (auto& l : kept[static_cast<std::size_t>(t)]) l.Reset();
        });
    }
    to.MoveListenersTo(third);
    from.MoveListenersTo(third);
    for (auto& th : threads) th.join();
    EXPECT_TRUE(from.Empty());
    EXPECT_TRUE(to.Empty());
    EXPECT_TRUE(third.Empty());
}

}  // namespace
