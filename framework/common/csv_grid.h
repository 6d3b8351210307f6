#pragma once
// The cells of a parsed sheet, addressed [column, row], stored record by record as they came, so
// memory follows the text however ragged its records are.

#include <optional>
#include <string>
#include <vector>

namespace Quorvel::Common {

/// A cell: empty (no text) where a short record left it unfilled, else its text.
using CsvCell = std::optional<std::string>;

class CsvGrid {
public:
    CsvGrid() = default;
    /// One record per row; the grid is as wide as the widest.
    explicit CsvGrid(const std::vector<std::vector<std::string>>& records);

    int ColumnCount() const { return _columns; }
    int RowCount() const { return static_cast<int>(_rows.size()); }

    /// The cell at column c, row r; no text beyond the end of a short record and outside the grid.
    /// The reference stays valid until the grid is next changed.
    const CsvCell& operator()(int c, int r) const;
    /// Stores the value inside the grid, lengthening a short record as needed; ignored outside.
    void Set(int c, int r, std::string value);

private:
    std::vector<std::vector<CsvCell>> _rows;
    int _columns = 0;
};

}  // namespace Quorvel::Common
