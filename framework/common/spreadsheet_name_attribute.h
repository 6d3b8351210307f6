#pragma once
// Names the sheet a class is read from; for tooling, no behaviour.

#include <string>
#include <utility>

namespace Quorvel::Common::Google {

class SpreadsheetNameAttribute {
public:
    explicit SpreadsheetNameAttribute(std::string spreadsheetName) : SpreadsheetName(std::move(spreadsheetName)) {}

    std::string SpreadsheetName;
};

}  // namespace Quorvel::Common::Google
