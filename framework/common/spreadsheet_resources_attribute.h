#pragma once
// Names a sheet column whose cells name resources in a folder; for tooling, no behaviour.

#include <string>
#include <utility>

namespace Quorvel::Common::Google {

class SpreadsheetResourcesAttribute {
public:
    SpreadsheetResourcesAttribute(std::string columnName, std::string resourcesFolder)
        : ColumnName(std::move(columnName)), ResourcesFolder(std::move(resourcesFolder)) {}

    std::string ColumnName;
    std::string ResourcesFolder;
};

}  // namespace Quorvel::Common::Google
