/*
 * Loads the balance fields from a spreadsheet, lets chosen values override it, and prints the
 * result as text. One list, VisitSheetKeys, ties each key to its field and fallback, and takes a
 * visitor that decides what to do with them: read the sheet, apply held values, list the keys or
 * count them. ApplySpreadsheet runs the sheet first and the held values second, and HoldOverSheets
 * stores those values for later sheets as well. Balance is the way to read the outcome, with
 * built-in defaults when the game has no config.
 */
#include "game/config/game_config.h"

#include <cctype>
#include <type_traits>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/common/sharp_extension.h"
#include "framework/common/spreadsheet.h"
#include "game/round/game.h"
#include "platform/app/debug.h"

namespace Sources {

std::shared_ptr<GameConfig> Game::Config() {
    static platform::Ref<Sources::GameConfig> cache;
    return Cached(cache);
}

// Built on the first call and shared from then on, so the reference stays valid until the program
// shuts down.
const GameConfig& BuiltInBalance() {
    static const GameConfig defaults;
    return defaults;
}

// Ask again at each use instead of keeping the reference: the answer moves from the built-in
// values to the game's config once there is one.
const GameConfig& Balance() {
    auto config = Game::Config();
    return config ? *config : BuiltInBalance();
}

namespace {

using Quorvel::SharpExtension;
using Quorvel::Common::CsvCell;
using Quorvel::Common::Google::Spreadsheet;

// Empty text counts as blank too, since the loop then finds nothing to object to.
bool IsBlank(std::string_view text) {
    for (const char c : text)
        if (std::isspace(static_cast<unsigned char>(c)) == 0) return false;
    return true;
}

// The visitor that reads a sheet. It serves one pass: it borrows the sheet by reference, and
// collects the keys that gave no value until Report names them together.
class SheetValues {
public:
    explicit SheetValues(const Spreadsheet& sheet) : _sheet(sheet) {}

    void Int(std::string_view key, int& field, int fallback) {
        const CsvCell cell = _sheet(1, key);
        const auto text = View(cell);
        // For the text 7 both probes below answer 7, and the key counts as given. With no number
        // they answer 0 and 1, and the key is noted. Comparing the result with `fallback` would
        // not do, as a sheet may really hold that number.
        field = SharpExtension::ToInt(text, fallback);
        // ToInt answers its default exactly when the text gives no integer: two defaults disagree then.
        if (SharpExtension::ToInt(text, 0) != SharpExtension::ToInt(text, 1)) _fellBack.emplace_back(key);
    }

    void Float(std::string_view key, float& field, float fallback) {
        const CsvCell cell = _sheet(1, key);
        // No cell, an empty one, or a key the sheet lacks ("" from the lookup): the fallback, as for
        // integers. Text that is not a number also gets it, and ToFloatFix names that text.
        if (!cell || IsBlank(*cell)) {
            field = fallback;
            _fellBack.emplace_back(key);
            return;
        }
        field = SharpExtension::ToFloatFix(View(cell), fallback);
    }

    // Gathers the keys into a single warning, parted by commas, and stays silent when none fell
    // back.
    void Report() const {
        if (_fellBack.empty()) return;
        std::string keys;
        for (const auto& key : _fellBack) keys += (keys.empty() ? "" : ", ") + key;
        platform::Debug::LogWarning("GameConfig: the sheet gives no value for " + keys + "; their fallbacks are used");
    }

private:
    // The view points into the cell's own text, so the cell has to outlive it; both callers keep
    // theirs in a local variable.
    static std::optional<std::string_view> View(const CsvCell& cell) {
        if (!cell) return std::nullopt;
        return std::string_view(*cell);
    }

    const Spreadsheet& _sheet;
    std::vector<std::string> _fellBack;
};

struct FieldPrinter {
    std::string* out;

    template <class T>
    void operator()(std::string_view name, const T& value) {
        out->append(name);
        out->append(" = ");
        // Picked at compile time by the exact field type. Whatever is not bool, float or int goes
        // to append as text, so a field of a new kind may need its own branch here.
        if constexpr (std::is_same_v<T, bool>) {
            out->append(value ? "true" : "false");
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>) {
            char buf[32];
            // A float of 0.1 prints as 0.1, not 0.100000001. If the conversion failed, the line
            // below would append nothing.
            const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);  // shortest that reads back
            out->append(buf, ec == std::errc() ? end : buf);
        } else {
            out->append(value);
        }
        out->push_back('\n');
    }
};

}  // namespace

// Every keyed field with its fallback, for the visitor `v` (SheetValues, KeyCounter or KeyLister).
template <class V>
void GameConfig::VisitSheetKeys(V& v) {
    // A new keyed field needs its line only here, and the visitors then pick it up. The last
    // argument is what a sheet without the key gives, and it replaces the field's earlier value.
    // The order here is also the order of SheetKeys.
    v.Float("MoveSpeedAxe", MoveSpeedAxe, 1.0f);
    v.Int("DamageAxe", DamageAxe, 1);
    v.Int("DelayBetweenSubWaves", DelayBetweenSubWaves, 1);
    v.Int("DelayBetweenWaves", DelayBetweenWaves, 1);
    v.Int("DelayBetweenAttacks", DelayBetweenAttacks, 1);
    v.Int("BarricadeHP", BarricadeHP, 1);
    v.Int("RobotDamage", RobotDamage, 1);
    v.Float("RobotFireRate", RobotFireRate, 0.1f);
    v.Int("SpiderRobotLittleHP", SpiderRobotLittleHP, 1);
    v.Int("SpiderRobotBigHP", SpiderRobotBigHP, 1);
    v.Int("InsectRobotLittleHP", InsectRobotLittleHP, 1);
    v.Int("InsectRobotBigHP", InsectRobotBigHP, 1);
    v.Int("HomeHP", HomeHP, 1);
    v.Int("InitialAmountBarricade", InitialAmountBarricade, 0);
    v.Int("InitialAmountAnnigilation", InitialAmountAnnigilation, 0);
    v.Int("AttackOfStartRedShields", AttackOfStartRedShields, 0);
    v.Int("MaxRedShields", MaxRedShields, 0);
    v.Int("WaveOfStartShields", WaveOfStartShields, 0);
    v.Float("SpeedOfNonShieldRobots", SpeedOfNonShieldRobots, 0.1f);
    v.Float("SpeedOfShieldRobots", SpeedOfShieldRobots, 0.1f);
}

void GameConfig::ApplySpreadsheet(const Spreadsheet* s) {
    // Without a sheet nothing changes, and the held values are not applied again either.
    if (s == nullptr) return;
    SheetValues sheet(*s);
    VisitSheetKeys(sheet);
    sheet.Report();
    if (_held.empty()) return;
    // Has to follow the sheet pass, which has just overwritten the held fields as well, with the
    // sheet's number or the fallback.
    ApplyHeld();
    std::string keys;
    for (const auto& [key, value] : _held) keys += (keys.empty() ? "" : ", ") + key + "=" + value;
    platform::Debug::Log("GameConfig: " + _heldOrigin + " holds " + keys + " over the sheet");
}

// Replaces the earlier list as a whole and takes effect at once, even before a sheet arrives.
// Fields set by the earlier list are not put back; they keep their values until the next sheet.
void GameConfig::HoldOverSheets(std::vector<std::pair<std::string, std::string>> values, std::string origin) {
    _held = std::move(values);
    _heldOrigin = std::move(origin);
    ApplyHeld();
}

void GameConfig::ApplyHeld() {
    // Only the held keys are touched: every other field keeps what the sheet gave it.
    struct Held {
        const std::vector<std::pair<std::string, std::string>>& values;
        // The first match wins, so of two entries for one key the later is ignored. A held key
        // that VisitSheetKeys does not list is never looked up and changes nothing.
        const std::string* Find(std::string_view key) const {
            for (const auto& [k, v] : values)
                if (k == key) return &v;
            return nullptr;
        }
        void Int(std::string_view key, int& field, int) {
            // The field's present value serves as the default, so text that is not an integer
            // leaves it as it was.
            if (const std::string* v = Find(key)) field = SharpExtension::ToInt(std::string_view(*v), field);
        }
        void Float(std::string_view key, float& field, float) {
            if (const std::string* v = Find(key)) field = SharpExtension::ToFloatFix(std::string_view(*v), field);
        }
    } held{_held};
    VisitSheetKeys(held);
}

std::span<const GameConfig::SheetKey> GameConfig::SheetKeys() {
    // Taken from the one list ApplySpreadsheet reads, so the two never part.
    struct KeyLister {
        std::vector<SheetKey> keys;
        // The flag is true for a whole-number key and false for a float one.
        void Int(std::string_view key, int&, int) { keys.push_back({key, true}); }
        void Float(std::string_view key, float&, float) { keys.push_back({key, false}); }
    };
    // Filled on the first call and kept static, because the returned span only points into this
    // vector.
    static const std::vector<SheetKey> kKeys = [] {
        KeyLister lister;
        // The visit needs an object whose fields it can bind to; its values are not looked at.
        GameConfig scratch;
        scratch.VisitSheetKeys(lister);
        return lister.keys;
    }();
    return kKeys;
}

int GameConfig::CountSheetKeys(const Spreadsheet& s) {
    struct KeyCounter {
        const Spreadsheet& sheet;
        int found = 0;
        void Count(std::string_view key) {
            // Asks only whether the key has a row, so a key with a blank value is counted here
            // although SheetValues would report it as missing.
            if (sheet.GetRowIndex(key, 0) >= 0) ++found;
        }
        void Int(std::string_view key, int&, int) { Count(key); }
        void Float(std::string_view key, float&, float) { Count(key); }
    } counter{s};
    GameConfig scratch;
    scratch.VisitSheetKeys(counter);
    return counter.found;
}

std::string GameConfig::FieldsText() const {
    std::string out;
    // BuiltInBalance hands out an object that is itself const, and writing to it through the cast
    // below would be undefined. FieldPrinter takes values by const reference, and any visitor used
    // here has to do the same.
    FieldPrinter printer{&out};
    // The printer only reads; VisitOwnFields is non-const because readers share it.
    const_cast<GameConfig&>(*this).VisitOwnFields(printer);
    return out;
}

}  // namespace Sources
