/*
 * Checks how CSV text becomes a grid, and how that grid behaves at its edges. A table of named
 * cases covers the grammar: each text is parsed, turned back into rows by RowsOf and compared
 * whole. Separate tests cover an unclosed quote, the raw records kept beside the grid, memory use
 * on very uneven sheets, and writes. A cell that its record never reached is null, which is
 * different from an empty field.
 */
#include "framework/common/csv_reader.h"

#include <gtest/gtest.h>

#include "platform/app/debug.h"
#include "tests/support/log_expectations.h"

namespace Quorvel::Common {
namespace {

using Grid = std::vector<std::vector<CsvCell>>;  // row by row, for readable expectations
constexpr std::nullopt_t null = std::nullopt;

// The grid is addressed by column first and row second, so this turns it into rows, with null
// wherever a record is short.
Grid RowsOf(const CsvReader& reader) {
    Grid rows(static_cast<size_t>(reader.RowCount()));
    for (int c = 0; c < reader.ColumnCount(); ++c) {
        for (int r = 0; r < reader.RowCount(); ++r) rows[r].push_back((*reader.data())(c, r));
    }
    return rows;
}

struct CsvCase {
    const char* name;
    std::string text;
    Grid expected;
    // GoogleTest finds this by overload and prints the case name on failure instead of the whole
    // struct.
    friend void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }
};

class CsvGrammar : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvGrammar, ParsesIntoGrid) {
    platform::LogCapture log;
    const CsvReader reader(GetParam().text);
    EXPECT_EQ(RowsOf(reader), GetParam().expected);
}

// Record length matters here: the widest record sets the column count and shorter ones are filled
// with null. A comma at the end adds no field, and a record of nothing but commas is dropped, yet
// ",b" keeps its leading empty text. A line break inside quotes becomes a plain \n even in a CRLF
// sheet, and outside quotes a written backslash and n become one too. Stray quotes have fixed
// results as well: "ab"x gives two fields, ab and ab"x.
INSTANTIATE_TEST_SUITE_P(
    CsvReader, CsvGrammar,
    testing::Values(
        CsvCase{"KeyValue", "key,value\nHomeHP,500", {{"key", "value"}, {"HomeHP", "500"}}},
        CsvCase{"CrlfExport", "key,value\r\nHomeHP,500\r\nDamageAxe,50\r\n",
                {{"key", "value"}, {"HomeHP", "500"}, {"DamageAxe", "50"}}},
        CsvCase{"QuotedComma", "a,\"b,c\",d", {{"a", "b,c", "d"}}},
        CsvCase{"DoubledQuotes", "\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}},
        CsvCase{"QuotedLineBreak", "k,\"line1\nline2\"\nz,1", {{"k", "line1\nline2"}, {"z", "1"}}},
        CsvCase{"QuotedLineBreakInCrlfSheet", "k,\"line1\r\nline2\",x\r\nz,1\r\n",
                {{"k", "line1\nline2", "x"}, {"z", "1", null}}},
        CsvCase{"QuotedEmptyLineKept", "k,\"a\n\nb\"", {{"k", "a\n\nb"}}},
        CsvCase{"QuoteOpeningAtLineEnd", "k,\"\nfoo\"\nz,1", {{"k", "\nfoo"}, {"z", "1"}}},
        CsvCase{"TrailingCommaAddsNoField", "a,b,", {{"a", "b"}}},
        CsvCase{"QuotedThenTrailingComma", "\"a\",", {{"a"}}},
        CsvCase{"BackslashN", "a,b\\nc", {{"a", "b\nc"}}},
        CsvCase{"ShortRecordsLeaveNull", "a,b,c\nd\ne,f", {{"a", "b", "c"}, {"d", null, null}, {"e", "f", null}}},
        CsvCase{"LeadingEmptyFieldIsEmptyText", ",b", {{"", "b"}}},
        CsvCase{"EmptyLinesAndEmptyRecordsDropped", "\n\na,b\n\n,,\n,\nc,d\n\n", {{"a", "b"}, {"c", "d"}}},
        CsvCase{"TextAfterClosingQuoteRepeats", "\"ab\"x,c", {{"ab", "ab\"x", "c"}}},
        CsvCase{"QuoteInsideUnquotedFieldRestartsIt", "ab\"cd\",e", {{"cd", "e"}}},
        CsvCase{"Empty", "", {}},
        CsvCase{"OnlyLineEnds", "\n\r\n\n", {}}),
    [](const testing::TestParamInfo<CsvCase>& param) { return std::string(param.param.name); });

// The open quote swallows the rest of the text, so "more" goes with it and so does the finished
// field "c". The record before it stays.
TEST(CsvReader, UnclosedQuoteDropsItsRecordAndSaysSo) {
    axe_test::ExpectWarning("CsvReader: a quoted field opened on line");
    platform::LogCapture log;
    const CsvReader reader("a,b\nc,\"never closed\nmore");
    EXPECT_EQ(RowsOf(reader), (Grid{{"a", "b"}}));
    EXPECT_TRUE(log.Contains(platform::LogChannel::Warning, "never closed"));
}

// The records in lines() aren't padded: the second has one field although the grid is three
// columns wide.
TEST(CsvReader, KeepsRecordsBesideGrid) {
    const CsvReader reader("a,b,c\nd");
    ASSERT_EQ(reader.lines().size(), 2u);
    EXPECT_EQ(reader.lines()[1], std::vector<std::string>{"d"});
    EXPECT_EQ(reader.ColumnCount(), 3);
}

TEST(CsvReader, RaggedSheetsTakeMemoryAfterTheTextNotWidestTimesRecords) {
    // 32,000 one-field records and one record of 32,000 fields: 64 KB of text, which as a full
    // grid would be a billion cells.
    std::string text;
    for (int r = 0; r < 32'000; ++r) text += "k\n";
    // The 32,000 commas make as many empty fields before "end", so the last record has 32,001
    // fields and "end" is in column 32,000.
    text += std::string(32'000, ',') + "end";
    const CsvReader reader(text);
    const CsvGrid& grid = *reader.data();
    EXPECT_EQ(reader.RowCount(), 32'001);
    EXPECT_EQ(reader.ColumnCount(), 32'001);
    EXPECT_EQ(grid(0, 0), "k");
    EXPECT_EQ(grid(1, 0), null);  // past the end of its short record
    // An empty field that its record does contain, so it reads as empty text and not as null.
    EXPECT_EQ(grid(31'999, 32'000), "");
    EXPECT_EQ(grid(32'000, 32'000), "end");
    EXPECT_EQ(grid(32'001, 32'000), null);  // outside
    EXPECT_EQ(grid(0, -1), null);
}

// A write past the current end of a record fills the gap with null, so setting column 2 of "d"
// leaves column 1 unfilled. Writes beyond the grid's width or height are ignored and don't enlarge
// it.
TEST(CsvGrid, WritesLengthenAShortRecordAndStayInsideTheGrid) {
    CsvGrid grid({{"a", "b", "c"}, {"d"}});
    grid.Set(2, 1, "f");
    grid.Set(3, 1, "outside");
    grid.Set(0, 2, "outside");
    EXPECT_EQ(grid(1, 1), null);  // still unfilled between
    EXPECT_EQ(grid(2, 1), "f");
    EXPECT_EQ(grid(3, 1), null);
    EXPECT_EQ(grid.ColumnCount(), 3);
    EXPECT_EQ(grid.RowCount(), 2);
}

}  // namespace
}  // namespace Quorvel::Common
