#include "framework/core/game_events.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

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
    EXPECT_THROW(queue.FireEvents(), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(queue.Pending(), 2u);
    queue.FireEvents();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4}));
}

TEST(GameEvents, ReferenceArgumentsReachListenersAsTheSameObject) {
    struct Options {
        int volume = 1;
    } options;
    GameEvents queue;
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
    const auto before = Quorvel::detail::RetiredListeners::RetiredCount();
    queue.Send(ev, 1);
    for (int i = 0; i < 10; ++i) ev.Add([&](int) { ++calls; });  // each change retires a list
    EXPECT_GE(Quorvel::detail::RetiredListeners::RetiredCount(), before + 10);
    queue.FireEvents();
    EXPECT_EQ(calls, 1);  // the queued snapshot held one listener
    EXPECT_EQ(Quorvel::detail::RetiredListeners::RetiredCount(), 0u);
}

}  // namespace
