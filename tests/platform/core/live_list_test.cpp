#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/live_list.h"

using platform::LiveList;

namespace {

struct Member {
    std::string name;
    std::function<void()> onVisit;
};

std::vector<std::string> Walk(LiveList<Member>& list) {
    std::vector<std::string> seen;
    list.ForEach([&](Member& m) {
        seen.push_back(m.name);
        if (m.onVisit) m.onVisit();
    });
    return seen;
}

}  // namespace

TEST(LiveList, MembersLeavingOrJoiningDuringAWalkTakeEffectSafely) {
    LiveList<Member> list;
    Member a{"a", {}}, b{"b", {}}, c{"c", {}}, d{"d", {}};
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    // a drops itself and c (not yet reached) and brings d in; b drops a member already gone.
    a.onVisit = [&] {
        list.Remove(&a);
        list.Remove(&c);
        list.Add(&d);
    };
    b.onVisit = [&] { list.Remove(&a); };
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"a", "b"}));
    a.onVisit = b.onVisit = {};
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"b", "d"}));
    list.Remove(&b);  // outside a walk
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"d"}));
}

TEST(LiveList, ClearDuringAWalkEndsIt) {
    LiveList<Member> list;
    Member a{"a", {}}, b{"b", {}};
    list.Add(&a);
    list.Add(&b);
    a.onVisit = [&] { list.Clear(); };
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(Walk(list).empty());
    // A nested walk ending must not close the holes under the outer one.
    bool nested = false;
    b.onVisit = [&] {
        list.Remove(&b);
        if (!std::exchange(nested, true)) Walk(list);
    };
    a.onVisit = {};
    list.Add(&b);
    list.Add(&a);
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(Walk(list), (std::vector<std::string>{"a"}));
}
