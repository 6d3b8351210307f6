/*
 * Looks up cells of a parsed grid by position or by text. The constructor shares the reader's grid
 * and copies column 0 as row keys and row 0 as headers; the sizes of these two lists are also the
 * table's bounds. Text lookups become indexes through Find and then pass the same bounds check as
 * numeric ones.
 */
#include "framework/common/spreadsheet.h"

namespace Quorvel::Common::Google {

Spreadsheet::Spreadsheet(const CsvReader& reader) : _data(reader.data()) {
    const int columnCount = reader.ColumnCount();
    const int rowCount = reader.RowCount();
    _rows.reserve(static_cast<size_t>(rowCount));
    // With no columns there is no cell (0, r) to read, so both lists stay empty and RowCount() is
    // 0 even if the reader counts rows.
    for (int r = 0; r < rowCount && columnCount > 0; ++r) _rows.push_back((*_data)(0, r));
    _columns.reserve(static_cast<size_t>(columnCount));
    for (int c = 0; c < columnCount && rowCount > 0; ++c) _columns.push_back((*_data)(c, 0));
}

// The first match wins when keys repeat, and a cell with no text matches nothing, not even an
// empty key. The -1 for a missing key fails Inside, so the cell operators return "" for it.
int Spreadsheet::Find(const std::vector<CsvCell>& cells, std::string_view key) {
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] && *cells[i] == key) return static_cast<int>(i);
    }
    return -1;
}

CsvCell Spreadsheet::operator()(int c, int r) const {
    if (!Inside(c, r)) return std::string();
    return (*_data)(c, r);
}

CsvCell Spreadsheet::operator()(std::string_view c, std::string_view r) const {
    return (*this)(Find(_columns, c), Find(_rows, r));
}

CsvCell Spreadsheet::operator()(std::string_view c, int r) const { return (*this)(Find(_columns, c), r); }

CsvCell Spreadsheet::operator()(int c, std::string_view r) const { return (*this)(c, Find(_rows, r)); }

void Spreadsheet::Set(int c, int r, std::string value) {
    if (Inside(c, r)) _data->Set(c, r, std::move(value));
}

std::vector<CsvCell> Spreadsheet::GetRow(int r, bool trim) const {
    std::vector<CsvCell> out;
    if (r < 0 || r >= RowCount()) return out;
    for (int c = 0; c < ColumnCount(); ++c) {
        const CsvCell& cell = (*_data)(c, r);
        if (trim && (!cell || cell->empty())) continue;
        out.push_back(cell);
    }
    return out;
}

std::vector<CsvCell> Spreadsheet::GetColumn(int c, bool trim) const {
    std::vector<CsvCell> out;
    if (c < 0 || c >= ColumnCount()) return out;
    for (int r = 0; r < RowCount(); ++r) {
        const CsvCell& cell = (*_data)(c, r);
        if (trim && (!cell || cell->empty())) continue;
        out.push_back(cell);
    }
    return out;
}

// Searches the live grid rather than the copied headers, so it sees a header changed through Set,
// while the text operators still match the old one.
int Spreadsheet::GetColumnIndex(std::string_view key, int row) const {
    if (row < 0 || row >= RowCount()) return -1;
    for (int c = 0; c < ColumnCount(); ++c) {
        const CsvCell& cell = (*_data)(c, row);
        if (cell && *cell == key) return c;
    }
    return -1;
}

int Spreadsheet::GetRowIndex(std::string_view key, int col) const {
    if (col < 0 || col >= ColumnCount()) return -1;
    for (int r = 0; r < RowCount(); ++r) {
        const CsvCell& cell = (*_data)(col, r);
        if (cell && *cell == key) return r;
    }
    return -1;
}

}  // namespace Quorvel::Common::Google
