/*
 * Turns CSV text into key and value strings that can be laid over a GameConfig, refusing the text
 * at its first bad cell. ReadFile fetches the text, then Parse makes one set from Key,Value rows,
 * or ParseSweep makes one set per row under a header of keys. Both trim their cells and pass each
 * value through Check, which looks the key up in the GameConfig table. After a failure the output
 * may still hold the rows before the bad one, so callers must go by the returned bool.
 */
#include "game/bot/balance_sheet.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "framework/common/csv_reader.h"
#include "framework/common/spreadsheet.h"
#include "game/config/game_config.h"
#include "platform/io/file_text.h"

namespace Sources {
namespace {

using Quorvel::Common::CsvReader;
using Quorvel::Common::Google::Spreadsheet;

// Whole-number values stay well inside a 32-bit field, so sums of them cannot overflow either.
constexpr double kMostWhole = 2e9;
// A sweep of a few thousand rows is a few hundred kilobytes.
constexpr platform::FileCap kSheetCap{16u << 20, "a balance sheet"};

// The casts keep isspace defined for bytes above 127, which a signed char would hold as negative
// numbers. Text of blanks alone comes back empty.
std::string Trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

const GameConfig::SheetKey* FindKey(std::string_view name) {
    for (const auto& key : GameConfig::SheetKeys())
        if (key.name == name) return &key;
    return nullptr;
}

// `record` counts from 0 with the header as record 0, so the first row of values, record 1, is
// reported as "FILE:2".
std::string Where(std::string_view name, std::size_t record, std::string_view key) {
    std::string at = std::string(name) + ":" + std::to_string(record + 1);
    if (!key.empty()) at += ": key '" + std::string(key) + "'";
    return at;
}

}  // namespace

bool BalanceSheet::Check(std::string_view key, std::string_view value, std::string& why) {
    const GameConfig::SheetKey* known = FindKey(key);
    if (known == nullptr) {
        why = "not a balance value the game reads";
        return false;
    }
    // strtod reads up to a terminating zero, which a string_view does not promise; the copy
    // supplies one.
    const std::string text(value);
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // The end pointer must reach the end of the text, so "12abc" fails. Empty text would meet that
    // test and needs its own, and isfinite turns away "inf", "nan" and overflow such as "1e999".
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(number)) {
        why = "'" + text + "' is not a number";
        return false;
    }
    // The number decides, not its spelling: "3.0" passes for a whole-number key and "3.5" does
    // not.
    if (known->integer && number != std::floor(number)) {
        why = "'" + text + "' is not a whole number";
        return false;
    }
    // The limit itself is allowed: 2000000000 passes and 2000000001 fails.
    if (known->integer && std::fabs(number) > kMostWhole) {
        why = "'" + text + "' is beyond the limit of " + std::to_string(static_cast<long long>(kMostWhole)) + " either way";
        return false;
    }
    return true;
}

bool BalanceSheet::Parse(std::string_view text, std::string_view name, BalanceSheet& out, std::string& error) {
    const CsvReader reader(text);
    out = {};
    out.origin = std::string(name);
    const auto& records = reader.lines();
    if (records.size() < 2) {
        error = std::string(name) + ": needs a header row and at least one Key,Value row";
        return false;
    }
    // Record 0 is skipped unread, so the header's wording does not matter, but a file without one
    // loses its first value.
    for (std::size_t r = 1; r < records.size(); ++r) {
        const auto& fields = records[r];
        const std::string key = fields.empty() ? std::string() : Trimmed(fields[0]);
        if (key.empty()) {
            error = Where(name, r, "") + ": a row without a key";
            return false;
        }
        // A missing second cell becomes empty text, which Check refuses. Cells past the second are
        // ignored.
        const std::string value = fields.size() > 1 ? Trimmed(fields[1]) : std::string();
        std::string why;
        if (!Check(key, value, why)) {
            error = Where(name, r, key) + ": " + why;
            return false;
        }
        // A repeated key is not merged: both pairs stay, in file order.
        out.values.emplace_back(key, value);
    }
    return true;
}

bool BalanceSheet::ParseSweep(std::string_view text, std::string_view name, std::vector<BalanceSheet>& out, std::string& error) {
    const CsvReader reader(text);
    out.clear();
    const auto& records = reader.lines();
    if (records.size() < 2) {
        error = std::string(name) + ": needs a header row of keys and at least one row of values";
        return false;
    }
    std::vector<std::string> keys;
    for (const std::string& cell : records[0]) {
        keys.push_back(Trimmed(cell));
        std::string why;
        // Keys are settled before any row is read, so an unknown one is reported against the
        // header, not the first row of values.
        if (!FindKey(keys.back())) {
            error = Where(name, 0, keys.back()) + ": not a balance value the game reads";
            return false;
        }
    }
    for (std::size_t r = 1; r < records.size(); ++r) {
        BalanceSheet set;
        set.origin = std::string(name) + " row " + std::to_string(r + 1);
        const auto& fields = records[r];
        // The counts must match exactly, since the loop below uses one index for both keys and
        // cells.
        if (fields.size() != keys.size()) {
            error = Where(name, r, "") + ": " + std::to_string(fields.size()) + " values for " + std::to_string(keys.size()) + " keys";
            return false;
        }
        for (std::size_t c = 0; c < keys.size(); ++c) {
            const std::string value = Trimmed(fields[c]);
            std::string why;
            if (!Check(keys[c], value, why)) {
                error = Where(name, r, keys[c]) + ": " + why;
                return false;
            }
            set.values.emplace_back(keys[c], value);
        }
        out.push_back(std::move(set));
    }
    return true;
}

bool BalanceSheet::ReadFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    std::string problem;
    if (platform::FileText::Read(path, kSheetCap, text, problem) == platform::FileText::Result::Read) return true;
    error = path.string() + ": " + problem;
    return false;
}

void BalanceSheet::ApplyTo(GameConfig& config) const { config.HoldOverSheets(values, origin.empty() ? "the balance file" : origin); }

std::string BalanceSheet::Summary() const {
    std::string out;
    // The separator goes in only once something has been written, so an empty set gives an empty
    // string.
    for (const auto& [k, v] : values) out += (out.empty() ? "" : " ") + k + "=" + v;
    return out;
}

}  // namespace Sources
