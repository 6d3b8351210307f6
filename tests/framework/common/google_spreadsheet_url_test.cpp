/*
 * Checks that a sheet address is split into its table and grid ids and rebuilt as a CSV export
 * address. Malformed addresses go through the same path: they log a warning, fall back to default
 * ids and still produce an address under the same base.
 */
#include "framework/common/google_spreadsheet_url.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/app/debug.h"
#include "platform/app/random.h"
#include "tests/support/log_expectations.h"

namespace Quorvel::Common::Google {
namespace {

// Taken from the class itself, so the expected addresses follow any change of the base.
const std::string kBase(GoogleSpreadsheetUrl::GoogleSpreadsheet);

TEST(GoogleSpreadsheetUrl, ReadsIdsAndBuildsFreshExportAddresses) {
    platform::Random::InitState(7);
    const GoogleSpreadsheetUrl url(kBase + "1AbC_d-9xyz/edit#gid=12345");
    EXPECT_EQ(url.Table, "1AbC_d-9xyz");
    EXPECT_EQ(url.Grid, "12345");

    // The dots and question marks of the base are escaped, since as a pattern they would match
    // other characters as well. The group at the end captures the random part.
    const std::regex form(std::regex_replace(kBase, std::regex(R"([.?])"), R"(\$&)") +
                          R"(1AbC_d-9xyz/export\?format=csv&gid=12345&rand=([0-9.e-]+))");
    std::smatch first;
    std::smatch second;
    const std::string a = url.Export();
    const std::string b = url.Export();
    ASSERT_TRUE(std::regex_match(a, first, form)) << a;
    ASSERT_TRUE(std::regex_match(b, second, form)) << b;
    const double rand = std::stod(first[1]);
    EXPECT_GE(rand, 0.0);
    EXPECT_LE(rand, 1.0);
    // Each call draws a new random number, so exporting the same sheet twice gives two different
    // addresses.
    EXPECT_NE(a, b);
}

TEST(GoogleSpreadsheetUrl, OddAddressesAreLoggedAndStillGiveAnAddress) {
    axe_test::ExpectWarning("GoogleSpreadsheetUrl");
    struct Case {
        std::string url, table, grid, warning;
    };
    // Without a slash after the id, the rest of the address becomes the table. With an unknown
    // base the table stays empty, and a missing grid id becomes "0".
    const Case cases[] = {
        {kBase + "doc/edit", "doc", "0", "no \"gid=\""},
        {kBase + "doc", "doc", "0", "no \"/\""},
        {"short", "", "0", "does not start with"},
        {"", "", "0", "does not start with"},
    };
    for (const Case& c : cases) {
        // A new capture per case, so a warning from an earlier address can't satisfy a later
        // check.
        platform::LogCapture log;
        const GoogleSpreadsheetUrl url(c.url);
        EXPECT_EQ(url.Table, c.table) << c.url;
        EXPECT_EQ(url.Grid, c.grid) << c.url;
        EXPECT_TRUE(log.Contains(platform::LogChannel::Warning, c.warning)) << c.url;
        EXPECT_TRUE(url.Export().starts_with(kBase)) << c.url;
    }
}

}  // namespace
}  // namespace Quorvel::Common::Google
