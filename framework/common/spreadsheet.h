#pragma once
// A parsed sheet read by column header and row key.

#include <memory>
#include <string_view>
#include <vector>

#include "framework/common/csv_reader.h"

namespace Quorvel::Common::Google {

class Spreadsheet {
public:
    /// Takes the reader's grid by reference (not copied): writes show through both.
    explicit Spreadsheet(const CsvReader& reader);

    /// Row keys: the column-0 cell of each row.
    const std::vector<CsvCell>& rows() const { return _rows; }
    /// Column headers: the row-0 cell of each column; empty where row 0 is short.
    const std::vector<CsvCell>& columns() const { return _columns; }
    const std::shared_ptr<CsvGrid>& data() const { return _data; }
    int ColumnCount() const { return static_cast<int>(_columns.size()); }
    int RowCount() const { return static_cast<int>(_rows.size()); }

    /// The cell at column c, row r: "" outside the table, no text where a short record left it unfilled.
    CsvCell operator()(int c, int r) const;
    /// Column by exact header, row by exact key; a missing one reads as outside the table.
    CsvCell operator()(std::string_view c, std::string_view r) const;
    CsvCell operator()(std::string_view c, int r) const;
    CsvCell operator()(int c, std::string_view r) const;
    /// Stores the value inside the table; ignored outside. Keys and headers keep their first values.
    void Set(int c, int r, std::string value);

    /// Row r column by column; trim leaves out empty cells and cells with no text.
    std::vector<CsvCell> GetRow(int r, bool trim) const;
    /// Column c row by row; trim as for GetRow.
    std::vector<CsvCell> GetColumn(int c, bool trim) const;
    /// The first column whose cell in the row equals key, else -1.
    int GetColumnIndex(std::string_view key, int row) const;
    /// The first row whose cell in the column equals key, else -1.
    int GetRowIndex(std::string_view key, int col) const;

private:
    bool Inside(int c, int r) const { return c >= 0 && r >= 0 && c < ColumnCount() && r < RowCount(); }
    static int Find(const std::vector<CsvCell>& cells, std::string_view key);

    std::vector<CsvCell> _rows;
    std::vector<CsvCell> _columns;
    std::shared_ptr<CsvGrid> _data;
};

}  // namespace Quorvel::Common::Google
