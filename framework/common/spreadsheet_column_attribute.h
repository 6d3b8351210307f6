#pragma once
// Names the sheet column a field is read from; for tooling, no behaviour.

#include <string>
#include <utility>

namespace Quorvel::Common::Google {

class SpreadsheetColumnAttribute {
public:
    explicit SpreadsheetColumnAttribute(std::string columnName) : ColumnName(std::move(columnName)) {}

    std::string ColumnName;
};

}  // namespace Quorvel::Common::Google
