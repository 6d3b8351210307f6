#pragma once
// Comma-separated text of a published sheet turned into a grid of cells.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/common/csv_grid.h"

namespace Quorvel::Common {

class CsvReader {
public:
    /// Parses the whole text; malformed parts are logged and dropped, never thrown.
    explicit CsvReader(std::string_view text);

    /// The grid, (widest record) columns by (number of records) rows. Shared with tables built on it.
    const std::shared_ptr<CsvGrid>& data() const { return _data; }
    /// The records kept, each a list of fields.
    const std::vector<std::vector<std::string>>& lines() const { return _lines; }
    int ColumnCount() const { return _data->ColumnCount(); }
    int RowCount() const { return static_cast<int>(_lines.size()); }

private:
    /// Reads one record into _temp; false once no physical line is left.
    bool ReadCSVLine();
    /// The next physical line, or nothing at the end of the text.
    std::optional<std::string_view> ReadFileLine(bool skipEmptyLines);

    std::shared_ptr<CsvGrid> _data;
    std::vector<std::vector<std::string>> _lines;
    std::string _text;  // the cleaned input; _fileLines point into it
    std::vector<std::string_view> _fileLines;
    size_t _index = 0;
    std::vector<std::string> _temp;
    bool _canRead = false;
};

}  // namespace Quorvel::Common
