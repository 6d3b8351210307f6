/*
 * Checks how the player's record is filled on a first and on a later run, and how its setters
 * announce changes. The tests put a saved record or a configuration in place first, then call
 * Wake, which subscribes to the stock events before waking the record. What the listeners receive
 * goes into one shared list, so a test can check both the values and the absence of events.
 */
#include "game/session/session.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/config/game_config.h"
#include "game/round/game.h"
#include "tests/framework/core/core_fixture.h"

namespace Sources {
namespace {

class SessionTest : public axe_test::CoreTest {
protected:
    // The record as the framework makes it: created on request, filled from the store, woken.
    std::shared_ptr<Session> Wake() {
        auto session = Game::Session();
        session->OnChangeAmountBarricade.Add([this](int v) { events.push_back(v); });
        // The offset of 100 tells the two stocks apart in the one list: an annihilation stock of 2
        // is recorded as 102, a barricade stock of 2 as 2.
        session->OnChangeAmountAnnigilation.Add([this](int v) { events.push_back(100 + v); });
        session->OnAwake();
        return session;
    }
    std::vector<int> events;
};

TEST_F(SessionTest, FirstRunHandsOutTheConfiguredStocksWithoutEvents) {
    Game::Add(std::make_shared<GameConfig>());
    auto session = Wake();
    EXPECT_EQ(session->AmountBarricade(), 3);
    EXPECT_EQ(session->AmountAnnigilation(), 3);
    EXPECT_FALSE(session->IsFirstLaunch());
    EXPECT_TRUE(events.empty());
    // Saved under its full name, in field order.
    core.SaveSession(*session);
    // The two finds check field order by position in the text: the earlier field has the smaller
    // offset.
    const std::string saved = prefs.values.at("Sources.Session");
    EXPECT_LT(saved.find("NextWeekDate"), saved.find("m_amountBarricade"));
    EXPECT_NE(saved.find("\"m_isFirstLaunch\":false"), std::string::npos);
}

TEST_F(SessionTest, LaterRunKeepsTheSavedStocks) {
    // The saved barricade stock is 0 on purpose: an empty stock on a later run must stay empty and
    // not be refilled to 3.
    prefs.values["Sources.Session"] = R"({"m_amountBarricade":0,"m_amountAnnigilation":2,"m_bestScore":40,"m_isFirstLaunch":false})";
    Game::Add(std::make_shared<GameConfig>());
    auto session = Wake();
    EXPECT_EQ(session->AmountBarricade(), 0);
    EXPECT_EQ(session->AmountAnnigilation(), 2);
    EXPECT_EQ(session->BestScore(), 40);
}

TEST_F(SessionTest, StockSetterComparesBeforeClamping) {
    auto session = Wake();  // no configuration: the built-in starting stocks
    struct Case {
        int from, set, stored;
        std::vector<int> announced;
    };
    const Case cases[] = {
        {3, 3, 3, {}},     // equal: nothing
        {2, -5, 0, {0}},   // clamped, announced with the clamped value
        {0, -1, 0, {0}},   // not equal before the clamp: 0 announced again
        {0, 4, 4, {4}},
    };
    for (const Case& c : cases) {
        session->SetAmountBarricade(c.from);
        // Setting the starting value may itself announce a change, so the list is emptied before
        // the call under test.
        events.clear();
        session->SetAmountBarricade(c.set);
        EXPECT_EQ(session->AmountBarricade(), c.stored) << c.from << " -> " << c.set;
        EXPECT_EQ(events, c.announced) << c.from << " -> " << c.set;
    }
}

// Of 40, 25, -3 and 41 only the first and last exceed the best so far, so just those two are
// stored and announced.
TEST_F(SessionTest, BestScoreOnlyRises) {
    auto session = Wake();
    std::vector<int> best;
    session->OnChangeBestScore.Add([&](int v) { best.push_back(v); });
    session->SetBestScore(40);
    session->SetBestScore(25);
    session->SetBestScore(-3);
    session->SetBestScore(41);
    EXPECT_EQ(session->BestScore(), 41);
    EXPECT_EQ(best, (std::vector<int>{40, 41}));
}

}  // namespace
}  // namespace Sources
