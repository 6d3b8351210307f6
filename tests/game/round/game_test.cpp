/*
 * Checks how the config accessor remembers its answer: an empty result is not kept, a found object
 * is returned for as long as it lives, and after that the next call looks again.
 */
#include "game/round/game.h"

#include <gtest/gtest.h>

#include "game/config/game_config.h"
#include "tests/framework/core/core_fixture.h"

namespace Sources {
namespace {

using GameLocatorTest = axe_test::CoreTest;

TEST_F(GameLocatorTest, ConfigIsAskedForAgainUntilRegisteredThenKept) {
    EXPECT_FALSE(Game::Config());
    auto registered = Game::Add(std::make_shared<GameConfig>());
    ASSERT_TRUE(registered);
    EXPECT_EQ(Game::Config(), registered);
    // Kept: a second configuration registered later does not replace the first answer.
    core.Remove(registered);
    auto later = Game::Add(std::make_shared<GameConfig>());
    EXPECT_EQ(Game::Config(), registered);
    registered.reset();
}

TEST_F(GameLocatorTest, AnswerGoneWithItsObjectIsAskedForAgain) {
    auto first = Game::Add(std::make_shared<GameConfig>());
    EXPECT_EQ(Game::Config(), first);
    core.Remove(first);
    // The test's own pointer must go too; while it is held, the old object lives on and remains
    // the answer.
    first.reset();
    auto second = Game::Add(std::make_shared<GameConfig>());
    EXPECT_EQ(Game::Config(), second);
}

}  // namespace
}  // namespace Sources
