/*
 * Checks Spreadsheet, which addresses the cells of a CsvReader by column first and row second,
 * each given as an index or as a header text. Two kinds of nothing are kept apart: null is a cell
 * inside the table that was never filled, and an empty string answers a read outside it. Sheet and
 * reader share the cells, so a write through one shows in the other.
 */
#include "framework/common/spreadsheet.h"

#include <gtest/gtest.h>

namespace Quorvel::Common::Google {
namespace {

constexpr std::nullopt_t null = std::nullopt;

class SpreadsheetTest : public testing::Test {
protected:
    // Row 0 is short, so column 2 has no header; row "Barricade" is short too.
    CsvReader reader{"key,value\nHomeHP,500,extra\nBarricade\nhomehp,7"};
    // Must stay below `reader`: members are initialised in declaration order, and the sheet is
    // built from it.
    Spreadsheet sheet{reader};
};

TEST_F(SpreadsheetTest, KeysAndHeaders) {
    EXPECT_EQ(sheet.rows(), (std::vector<CsvCell>{"key", "HomeHP", "Barricade", "homehp"}));
    // The longest row sets the width, so the table is 3 by 4 and the short header row leaves its
    // last cell null.
    EXPECT_EQ(sheet.columns(), (std::vector<CsvCell>{"key", "value", null}));
}

TEST_F(SpreadsheetTest, LookupsInsideAndOutside) {
    EXPECT_EQ(sheet(1, "HomeHP"), "500");
    EXPECT_EQ(sheet(1, "homehp"), "7");      // exact, case-sensitive
    EXPECT_EQ(sheet(1, "Missing"), "");      // no such key: outside the table
    EXPECT_EQ(sheet(1, "Barricade"), null);  // inside, never filled
    EXPECT_EQ(sheet("value", "HomeHP"), "500");
    EXPECT_EQ(sheet("value", 3), "7");
    EXPECT_EQ(sheet("nope", "HomeHP"), "");
    EXPECT_EQ(sheet(2, 1), "extra");
    // Each pair lies one step outside one edge; column 3 and row 4 are the first beyond the end.
    for (auto [c, r] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 4}}) EXPECT_EQ(sheet(c, r), "") << c << "," << r;
}

TEST_F(SpreadsheetTest, WritesInsideShowThroughReaderAndOutsideAreIgnored) {
    sheet.Set(1, 2, "350");
    sheet.Set(5, 5, "lost");
    sheet.Set(-1, 0, "lost");
    EXPECT_EQ(sheet(1, "Barricade"), "350");
    EXPECT_EQ((*reader.data())(1, 2), "350");
    // Writes outside do not grow the table.
    EXPECT_EQ(sheet.ColumnCount(), 3);
    EXPECT_EQ(sheet.RowCount(), 4);
}

TEST_F(SpreadsheetTest, RowsAndColumnsWithAndWithoutTrim) {
    EXPECT_EQ(sheet.GetRow(2, false), (std::vector<CsvCell>{"Barricade", null, null}));
    EXPECT_EQ(sheet.GetRow(2, true), (std::vector<CsvCell>{"Barricade"}));
    EXPECT_EQ(sheet.GetColumn(2, false), (std::vector<CsvCell>{null, "extra", null, null}));
    // Trimming drops leading nulls as well, so "extra" moves from index 1 to 0 and positions no
    // longer match row numbers.
    EXPECT_EQ(sheet.GetColumn(2, true), (std::vector<CsvCell>{"extra"}));
    EXPECT_TRUE(sheet.GetRow(9, false).empty());
    EXPECT_TRUE(sheet.GetColumn(-1, true).empty());
}

TEST_F(SpreadsheetTest, IndexSearches) {
    EXPECT_EQ(sheet.GetColumnIndex("extra", 1), 2);
    // The search stays within the given row: "extra" is in row 1, not in row 0.
    EXPECT_EQ(sheet.GetColumnIndex("extra", 0), -1);
    EXPECT_EQ(sheet.GetColumnIndex("key", 99), -1);
    EXPECT_EQ(sheet.GetRowIndex("7", 1), 3);
    EXPECT_EQ(sheet.GetRowIndex("500", 0), -1);
    EXPECT_EQ(sheet.GetRowIndex("500", 7), -1);
}

TEST(Spreadsheet, EmptyTextGivesEmptyTable) {
    // Blank lines make no rows, so each index and key is outside the table.
    const CsvReader reader("\n\n");
    const Spreadsheet sheet(reader);
    EXPECT_EQ(sheet.RowCount(), 0);
    EXPECT_EQ(sheet.ColumnCount(), 0);
    EXPECT_EQ(sheet(0, 0), "");
    EXPECT_EQ(sheet(1, "HomeHP"), "");
    EXPECT_EQ(sheet.GetRowIndex("HomeHP", 0), -1);
}

}  // namespace
}  // namespace Quorvel::Common::Google
