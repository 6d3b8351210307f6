// A sheet's text through the CSV reader, the spreadsheet table and the balance configuration it fills.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/common/csv_reader.h"
#include "framework/common/spreadsheet.h"
#include "fuzz/fuzz_check.h"
#include "game/config/game_config.h"

using Quorvel::Common::CsvReader;
using Quorvel::Common::Google::Spreadsheet;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    axe_fuzz::QuietLog();
    return 0;
}

// Each input is held twice, as the reader's records and as the sheet's grid, and the two must
// agree before the sheet fills a configuration.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CsvReader reader(text);
    const Spreadsheet sheet(reader);

    // The grid holds each kept record as it is, and nothing past its end.
    FUZZ_CHECK(sheet.RowCount() == static_cast<int>(reader.lines().size()));
    FUZZ_CHECK(sheet.ColumnCount() == reader.ColumnCount());
    for (std::size_t r = 0; r < reader.lines().size(); ++r) {
        const auto& record = reader.lines()[r];
        FUZZ_CHECK(static_cast<int>(record.size()) <= reader.ColumnCount());
        for (std::size_t c = 0; c < record.size(); ++c)
            FUZZ_CHECK(sheet(static_cast<int>(c), static_cast<int>(r)) == record[c]);
        // Short records leave empty cells: in a grid 3 wide, a record of 2 must read as empty at
        // column 2. A record as wide as the grid passes by the second half.
        FUZZ_CHECK(!sheet(static_cast<int>(record.size()), static_cast<int>(r)) ||
                   static_cast<int>(record.size()) >= sheet.ColumnCount());
    }
    // An index equal to the count is the first one outside, and it must read as an empty string
    // rather than fail.
    FUZZ_CHECK(sheet(sheet.ColumnCount(), 0) == std::string());
    FUZZ_CHECK(sheet(0, sheet.RowCount()) == std::string());

    Sources::GameConfig config;
    const int keys = Sources::GameConfig::CountSheetKeys(sheet);
    // The count cannot exceed the rows, even when a key is repeated.
    FUZZ_CHECK(keys >= 0 && keys <= sheet.RowCount());
    config.ApplySpreadsheet(&sheet);
    (void)config.FieldsText();
    return 0;
}
