/*
 * Splits a sheet's browser address into document id and sheet id, and joins the two again into the
 * CSV export address. Parsing does not stop at an unexpected address: what is missing is logged
 * and the remaining steps still run.
 */
#include "framework/common/google_spreadsheet_url.h"

#include <charconv>

#include "platform/app/debug.h"
#include "platform/app/random.h"

namespace Quorvel::Common::Google {

GoogleSpreadsheetUrl::GoogleSpreadsheetUrl(std::string_view url) {
    if (!url.starts_with(GoogleSpreadsheet)) {
        platform::Debug::LogWarning("GoogleSpreadsheetUrl: \"" + std::string(url) + "\" does not start with " +
                                    std::string(GoogleSpreadsheet));
    }
    // The base is cut off by length even when it did not match; the size test keeps substr from
    // throwing on a shorter address.
    const std::string_view rest = url.size() > GoogleSpreadsheet.size() ? url.substr(GoogleSpreadsheet.size()) : "";

    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
        platform::Debug::LogWarning("GoogleSpreadsheetUrl: no \"/\" after the document id in \"" + std::string(url) + "\"");
    }
    // Without a slash the count is npos, so the whole remainder becomes the document id.
    Table = std::string(rest.substr(0, slash));

    const size_t gid = rest.find("gid=");
    if (gid == std::string_view::npos) {
        // A document's first sheet has the id 0 unless it was deleted.
        platform::Debug::LogWarning("GoogleSpreadsheetUrl: no \"gid=\" in \"" + std::string(url) + "\"; using sheet 0");
        Grid.assign(1, '0');  // not = "0": GCC 12 warns falsely (-Wrestrict) on that at -O2
    } else {
        Grid = std::string(rest.substr(gid + 4));
    }
}

std::string GoogleSpreadsheetUrl::Export() const {
    char number[32];
    const auto result = std::to_chars(number, number + sizeof number, platform::Random::value());
    // to_chars writes no terminating zero, so the number's text has to end at result.ptr.
    return std::string(GoogleSpreadsheet) + Table + "/export?format=csv&gid=" + Grid + "&rand=" +
           std::string(number, result.ptr);
}

}  // namespace Quorvel::Common::Google
