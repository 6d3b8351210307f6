#pragma once
// The browser address of a published sheet, and the address of its CSV export.

#include <string>
#include <string_view>

namespace Quorvel::Common::Google {

class GoogleSpreadsheetUrl {
public:
    /// Base address of spreadsheet documents; a sheet's browser address starts with it.
    static constexpr std::string_view GoogleSpreadsheet = "https://docs.google.com/spreadsheets/d/";

    /// Reads the document id and sheet id out of a browser address such as
    /// ".../d/<id>/edit#gid=<sheet>". Never fails: an odd address is logged and read as well as it can be.
    explicit GoogleSpreadsheetUrl(std::string_view url);

    /// The CSV export address, with a fresh random number so that no cache answers it.
    std::string Export() const;

    std::string Table;  // document id
    std::string Grid;   // sheet id
};

}  // namespace Quorvel::Common::Google
