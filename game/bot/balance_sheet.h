#pragma once
// Balance values a designer writes in a CSV file, applied through the same reader and table as
// the published sheet. A file is checked whole before anything is applied: every key must be one
// the game reads and every value a number of the key's kind. Keys the file leaves out keep the
// values the game has, rather than falling back as a published sheet's missing keys do.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Sources {

class GameConfig;

class BalanceSheet {
public:
    /// Key and value pairs in the file's order.
    std::vector<std::pair<std::string, std::string>> values;
    /// Where the values came from, for messages ("FILE" or "FILE row 3").
    std::string origin;

    /// A sheet with a header row, then one "Key,Value" row per value. False with `error` naming
    /// the file, its line and the key when the text is not such a sheet.
    [[nodiscard]] static bool Parse(std::string_view text, std::string_view name, BalanceSheet& out, std::string& error);
    /// A table whose header row names keys and whose every further row is one set of values.
    [[nodiscard]] static bool ParseSweep(std::string_view text, std::string_view name, std::vector<BalanceSheet>& out, std::string& error);
    /// Reads the whole file (a regular file within its cap); false with `error` naming the file
    /// and the reason otherwise.
    [[nodiscard]] static bool ReadFile(const std::filesystem::path& path, std::string& text, std::string& error);
    /// Empty `why` and true when `value` is a value the game reads under `key`; else the reason.
    [[nodiscard]] static bool Check(std::string_view key, std::string_view value, std::string& why);

    /// The values over `config`'s own, held there over any sheet applied later in the run.
    void ApplyTo(GameConfig& config) const;
    /// "key=value, ..." for a table's row label.
    std::string Summary() const;
};

}  // namespace Sources
