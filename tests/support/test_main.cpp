// The test programs' entry: gtest, with every test's log watched for lines it did not expect.
#include <gtest/gtest.h>

#include "tests/support/log_expectations.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    axe_test::WatchLogInEveryTest();
    return RUN_ALL_TESTS();
}
