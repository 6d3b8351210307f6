/*
 * Checks that ToIDs turns a pair of store keys into a map from store name to id, leaving out
 * fields that were never set.
 */
#include "framework/store/override_store_keys.h"

#include <gtest/gtest.h>

namespace Quorvel::Store {
namespace {

TEST(OverrideStoreKeys, OnlySetFieldsNameAStore) {
    EXPECT_TRUE(OverrideStoreKeys{}.ToIDs().empty());
    const auto both = OverrideStoreKeys{"g.id", "a.id"}.ToIDs();
    EXPECT_EQ(both, (std::map<std::string, std::string>{{"GooglePlay", "g.id"}, {"AppleAppStore", "a.id"}}));
    EXPECT_EQ((OverrideStoreKeys{"", "a.id"}.ToIDs().size()), 1u);
}

}  // namespace
}  // namespace Quorvel::Store
