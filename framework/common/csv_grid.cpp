/*
 * Keeps records ragged as they came and serves reads and writes by column and row. Construction
 * fixes both dimensions: a write may lengthen a short row but does not widen the grid, and reads
 * outside the stored cells share one empty cell.
 */
#include "framework/common/csv_grid.h"

#include <algorithm>

namespace Quorvel::Common {
namespace {

const CsvCell kNoText;

}  // namespace

CsvGrid::CsvGrid(const std::vector<std::vector<std::string>>& records) {
    _rows.reserve(records.size());
    size_t width = 0;
    for (const auto& record : records) {
        _rows.emplace_back(record.begin(), record.end());
        width = std::max(width, record.size());
    }
    _columns = static_cast<int>(width);
}

const CsvCell& CsvGrid::operator()(int c, int r) const {
    // The column has no upper check here; the row's size test below covers both short records and
    // columns past the width.
    if (c < 0 || r < 0 || r >= RowCount()) return kNoText;
    const auto& row = _rows[static_cast<size_t>(r)];
    return static_cast<size_t>(c) < row.size() ? row[static_cast<size_t>(c)] : kNoText;
}

void CsvGrid::Set(int c, int r, std::string value) {
    if (c < 0 || r < 0 || c >= ColumnCount() || r >= RowCount()) return;
    auto& row = _rows[static_cast<size_t>(r)];
    if (static_cast<size_t>(c) >= row.size()) row.resize(static_cast<size_t>(c) + 1);
    row[static_cast<size_t>(c)] = std::move(value);
}

}  // namespace Quorvel::Common
