/*
 * Drives GameConfig through the ways its values arrive: a key/value sheet, values held over a
 * sheet, the shipped JSON asset and registration with the game core. Several sheet tests start
 * from kFullSheet, put extra rows in front of it with WithRows and turn the text into a config
 * with Applied. The expected values keep apart three sources that are easy to confuse: the sheet's
 * number, the default that a field without a key keeps, and the fallback taken when a key has no
 * usable cell. Captured log lines are checked beside the values.
 */
#include "game/config/game_config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/common/csv_reader.h"
#include "framework/common/spreadsheet.h"
#include "game/round/game.h"
#include "platform/app/debug.h"
#include "platform/io/resources.h"
#include "tests/framework/core/core_fixture.h"
#include "tests/support/log_expectations.h"

namespace Sources {
namespace {

using Quorvel::Common::CsvReader;
using Quorvel::Common::Google::Spreadsheet;
using platform::LogChannel;

// Every keyed field with a value that differs from both its default and its fallback.
constexpr const char* kFullSheet =
    "key,value\n"
    "MoveSpeedAxe,6.5\nDamageAxe,60\nDelayBetweenSubWaves,3\nDelayBetweenWaves,6\nDelayBetweenAttacks,7\n"
    "BarricadeHP,400\nRobotDamage,40\nRobotFireRate,2.5\nSpiderRobotLittleHP,110\nSpiderRobotBigHP,210\n"
    "InsectRobotLittleHP,160\nInsectRobotBigHP,120\nHomeHP,500\nInitialAmountBarricade,4\n"
    "InitialAmountAnnigilation,5\nAttackOfStartRedShields,2\nMaxRedShields,3\nWaveOfStartShields,6\n"
    "SpeedOfNonShieldRobots,1.4\nSpeedOfShieldRobots,1.1\n";

// The rows go between the header line and the first data row, so they win over the same key
// further down. The text must end with a newline, or its last row would run into the MoveSpeedAxe
// row that follows.
std::string WithRows(const std::string& rows) {
    std::string csv = kFullSheet;
    csv.insert(csv.find('\n') + 1, rows);
    return csv;
}

// Starts from a fresh config, so a field the sheet does not touch can be recognised by its
// default. The reader and the sheet end with this function; only the config leaves it. A test that
// needs earlier state in the config has to call ApplySpreadsheet itself.
GameConfig Applied(const std::string& csv) {
    GameConfig config;
    const CsvReader reader(csv);
    const Spreadsheet sheet(reader);
    config.ApplySpreadsheet(&sheet);
    return config;
}

TEST(GameConfigTest, FullSheetSetsEveryKeyedFieldAndLeavesTheOthers) {
    // The capture has to exist before the sheet is applied, because the last two checks are about
    // lines written during that call.
    platform::LogCapture log;
    GameConfig c = Applied(kFullSheet);
    EXPECT_EQ(c.MoveSpeedAxe, 6.5f);
    EXPECT_EQ(c.DamageAxe, 60);
    EXPECT_EQ(c.DelayBetweenSubWaves, 3);
    EXPECT_EQ(c.DelayBetweenWaves, 6);
    EXPECT_EQ(c.DelayBetweenAttacks, 7);
    EXPECT_EQ(c.BarricadeHP, 400);
    EXPECT_EQ(c.RobotDamage, 40);
    EXPECT_EQ(c.RobotFireRate, 2.5f);
    EXPECT_EQ(c.SpiderRobotLittleHP, 110);
    EXPECT_EQ(c.SpiderRobotBigHP, 210);
    EXPECT_EQ(c.InsectRobotLittleHP, 160);
    EXPECT_EQ(c.InsectRobotBigHP, 120);
    EXPECT_EQ(c.HomeHP, 500);
    EXPECT_EQ(c.InitialAmountBarricade, 4);
    EXPECT_EQ(c.InitialAmountAnnigilation, 5);
    EXPECT_EQ(c.AttackOfStartRedShields, 2);
    EXPECT_EQ(c.MaxRedShields, 3);
    EXPECT_EQ(c.WaveOfStartShields, 6);
    // 1.4 has no exact float, so this passes only if the parser arrives at the same nearest float
    // as the literal does.
    EXPECT_EQ(c.SpeedOfNonShieldRobots, 1.4f);
    EXPECT_EQ(c.SpeedOfShieldRobots, 1.1f);
    // Fields without a key are the sheet's business only through the asset.
    const GameConfig defaults;
    EXPECT_EQ(c.GameConfigSpreadsheetUrl, defaults.GameConfigSpreadsheetUrl);
    EXPECT_EQ(c.AutoloadingInRuntimeFromSpreadsheet, defaults.AutoloadingInRuntimeFromSpreadsheet);
    EXPECT_EQ(c.TrajectoryStepLenght, defaults.TrajectoryStepLenght);
    EXPECT_EQ(c.RotationSpeedAxe, defaults.RotationSpeedAxe);
    EXPECT_EQ(c.AmountAnnigilationForADS, defaults.AmountAnnigilationForADS);
    EXPECT_EQ(c.AmountBarricadeForADS, defaults.AmountBarricadeForADS);
    EXPECT_TRUE(log.Lines(LogChannel::Warning).empty());
    EXPECT_TRUE(log.Lines(LogChannel::Error).empty());
}

// The sheet holds just HomeHP, so the other 19 of the 20 keyed fields must fall back. DamageAxe
// shows the difference: its default is 50, yet it ends at 1.
TEST(GameConfigTest, AbsentKeysGetTheirFallbacksNotTheirOldValues) {
    axe_test::ExpectWarning("GameConfig: the sheet gives no value for MoveSpeedAxe, DamageAxe, DelayBetweenSubWaves, DelayBetweenWaves, DelayBetweenAttacks, BarricadeHP, RobotDamage, RobotFireRate, SpiderRobotLittleHP, SpiderRobotBigHP, InsectRobotLittleHP, InsectRobotBigHP, InitialAmountBarricade, InitialAmountAnnigilation, AttackOfStartRedShields, MaxRedShields, WaveOfStartShields, SpeedOfNonShieldRobots, SpeedOfShieldRobots; their fallbacks are used");
    platform::LogCapture log;
    GameConfig c = Applied("key,value\nHomeHP,500\n");
    EXPECT_EQ(c.HomeHP, 500);
    EXPECT_EQ(c.DamageAxe, 1);
    EXPECT_EQ(c.DelayBetweenWaves, 1);
    EXPECT_EQ(c.BarricadeHP, 1);
    // The stock and the two shield numbers checked here fall back to 0, unlike the hit points,
    // damage and delay above, which get 1.
    EXPECT_EQ(c.InitialAmountBarricade, 0);
    EXPECT_EQ(c.WaveOfStartShields, 0);
    EXPECT_EQ(c.MaxRedShields, 0);
    EXPECT_EQ(c.MoveSpeedAxe, 1.0f);
    EXPECT_EQ(c.RobotFireRate, 0.1f);
    EXPECT_EQ(c.SpeedOfShieldRobots, 0.1f);
    EXPECT_EQ(c.TrajectoryStepLenght, 0.18f);  // not a keyed field
    // One line names what fell back; the parser's error line is not used for a missing key.
    ASSERT_EQ(log.Lines(LogChannel::Warning).size(), 1u);
    // Index 0 exists here because the ASSERT above ends the test unless there is exactly one line.
    const std::string warning = log.Lines(LogChannel::Warning)[0];
    EXPECT_NE(warning.find("DamageAxe"), std::string::npos);
    EXPECT_NE(warning.find("SpeedOfShieldRobots"), std::string::npos);
    // No other key contains the text HomeHP, so a plain search is enough to show that a supplied
    // key is not listed.
    EXPECT_EQ(warning.find("HomeHP"), std::string::npos);
    EXPECT_TRUE(log.Lines(LogChannel::Error).empty());
}

TEST(GameConfigTest, CellsAreReadKeyByKey) {
    // Registered ahead of the loop because the messages come from inside it. Three cases lead to
    // the HomeHP text, which is registered once for all of them.
    axe_test::ExpectWarning("GameConfig: the sheet gives no value for HomeHP; their fallbacks are used");
    axe_test::ExpectWarning("GameConfig: the sheet gives no value for DamageAxe; their fallbacks are used");
    axe_test::ExpectWarning("GameConfig: the sheet gives no value for InitialAmountBarricade; their fallbacks are used");
    axe_test::ExpectError("ToFloatFix");
    axe_test::ExpectWarning("GameConfig: the sheet gives no value for MoveSpeedAxe; their fallbacks are used");
    struct Case {
        const char* name;
        const char* rows;  // put before the full sheet's rows: a lookup finds a key's first row
        std::function<void(const GameConfig&)> check;
    };
    // A cell that cannot be read whole gives the fallback and no partial value: 7.5 for DamageAxe
    // gives 1, not 7. 99999999999 is past 2147483647, the most a 32-bit int holds, so HomeHP gives
    // 1. The quotes around 1,5 keep the comma from splitting the cell in two.
    const std::vector<Case> cases = {
        {"comma decimal", "RobotFireRate,\"1,5\"\n", [](const GameConfig& c) { EXPECT_EQ(c.RobotFireRate, 1.5f); }},
        {"spaces around an integer", "BarricadeHP, 42 \n", [](const GameConfig& c) { EXPECT_EQ(c.BarricadeHP, 42); }},
        {"letters for an integer", "HomeHP,many\n", [](const GameConfig& c) { EXPECT_EQ(c.HomeHP, 1); }},
        {"decimal for an integer", "DamageAxe,7.5\n", [](const GameConfig& c) { EXPECT_EQ(c.DamageAxe, 1); }},
        {"integer out of range", "HomeHP,99999999999\n", [](const GameConfig& c) { EXPECT_EQ(c.HomeHP, 1); }},
        {"short row for an integer", "HomeHP\n", [](const GameConfig& c) { EXPECT_EQ(c.HomeHP, 1); }},
        {"empty cell for a stock", "InitialAmountBarricade,\"\"\n",
         [](const GameConfig& c) { EXPECT_EQ(c.InitialAmountBarricade, 0); }},
        {"letters for a float", "RobotFireRate,fast\n", [](const GameConfig& c) { EXPECT_EQ(c.RobotFireRate, 0.1f); }},
        {"empty cell for a float", "MoveSpeedAxe,\" \"\n", [](const GameConfig& c) { EXPECT_EQ(c.MoveSpeedAxe, 1.0f); }},
        {"float too large", "MoveSpeedAxe,1e40\n", [](const GameConfig& c) { EXPECT_EQ(c.MoveSpeedAxe, 1.0f); }},
        {"zero and negatives are kept", "RobotFireRate,0\nHomeHP,-5\n",
         [](const GameConfig& c) {
             // Both cells are valid numbers, so neither fallback (0.1 and 1) steps in. No lower
             // bound is applied, which means code that reads the config has to cope with zero and
             // negative values.
             EXPECT_EQ(c.RobotFireRate, 0.0f);
             EXPECT_EQ(c.HomeHP, -5);
         }},
    };
    for (const auto& tc : cases) {
        // The checks sit in lambdas shared by one loop, so the trace is what tells which case a
        // failure belongs to.
        SCOPED_TRACE(tc.name);
        platform::LogCapture log;
        const GameConfig c = Applied(WithRows(tc.rows));
        tc.check(c);
        // A bad cell spoils only its own key: the last keys of the sheet still arrive.
        EXPECT_EQ(c.SpeedOfShieldRobots, 1.1f);
        EXPECT_EQ(c.WaveOfStartShields, 6);
    }
}

// The two kinds of bad cell report differently: letters in a float cell produce an error that
// quotes the cell, letters in an integer cell a warning that names the key.
TEST(GameConfigTest, BadValuesAreLogged) {
    axe_test::ExpectError("ToFloatFix");
    axe_test::ExpectWarning("GameConfig: the sheet gives no value for HomeHP; their fallbacks are used");
    platform::LogCapture log;
    // The returned config is dropped on purpose; this test is about the log alone.
    Applied(WithRows("RobotFireRate,fast\nHomeHP,many\n"));
    EXPECT_TRUE(log.Contains(LogChannel::Error, "\"fast\" is not a number"));
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "HomeHP"));
}

TEST(GameConfigTest, HeldValuesOutlastEveryLaterSheetAndTheLineSaysWhoHoldsThem) {
    platform::LogCapture log;
    GameConfig c;
    // Held values are given as text, like sheet cells, and take effect at once, before a sheet has
    // been applied.
    c.HoldOverSheets({{"HomeHP", "900"}, {"MoveSpeedAxe", "7.25"}}, "designer.csv");
    EXPECT_EQ(c.HomeHP, 900);
    EXPECT_EQ(c.MoveSpeedAxe, 7.25f);
    // A published sheet reloaded later (as the recharge screen's Play does) sets its other keys only.
    const CsvReader reader(kFullSheet);
    const Spreadsheet sheet(reader);
    // Applied would build a new config without the held values, so the sheet is applied to this
    // one.
    c.ApplySpreadsheet(&sheet);
    EXPECT_EQ(c.HomeHP, 900);
    EXPECT_EQ(c.MoveSpeedAxe, 7.25f);
    // DamageAxe moves from 50 to 60, which proves the sheet was read; without this check, a sheet
    // ignored as a whole would pass too.
    EXPECT_EQ(c.DamageAxe, 60);
    EXPECT_TRUE(log.Contains(LogChannel::Info, "GameConfig: designer.csv holds HomeHP=900, MoveSpeedAxe=7.25 over the sheet"));
}

TEST(GameConfigTest, NoSheetChangesNothing) {
    GameConfig c;
    c.HomeHP = 777;
    c.ApplySpreadsheet(nullptr);
    EXPECT_EQ(c.HomeHP, 777);
    // Comparing the text covers all the fields it prints in one check. The lambda, called on the
    // spot, builds a config with the same single change, so a second changed field would show as a
    // difference.
    EXPECT_EQ(c.FieldsText(), [] {
        GameConfig expected;
        expected.HomeHP = 777;
        return expected.FieldsText();
    }());
}

// The URL and the flag are set here so that the text does not hang on their defaults. The other
// lines are the defaults themselves, so changing a default, or the order of the fields, means
// changing this text. Floats must print in short form, 0.95 and not 0.949999988.
TEST(GameConfigTest, FieldsTextListsEveryFieldInOrder) {
    GameConfig c;
    c.GameConfigSpreadsheetUrl = "https://example.test/d/x/edit#gid=0";
    c.AutoloadingInRuntimeFromSpreadsheet = false;
    EXPECT_EQ(c.FieldsText(),
              "GameConfigSpreadsheetUrl = https://example.test/d/x/edit#gid=0\n"
              "AutoloadingInRuntimeFromSpreadsheet = false\n"
              "TrajectoryStepLenght = 0.18\n"
              "HeightTrajectory = 0.5\n"
              "MoveSpeedAxe = 5.5\n"
              "RotationSpeedAxe = 2500\n"
              "PeriodSoundAxe = 0.25\n"
              "VolumeSoundAxe = 0.3\n"
              "DamageAxe = 50\n"
              "DelayBetweenSubWaves = 2\n"
              "DelayBetweenWaves = 5\n"
              "DelayBetweenAttacks = 5\n"
              "BarricadeHP = 350\n"
              "RobotDamage = 50\n"
              "RobotFireRate = 2\n"
              "SpiderRobotLittleHP = 100\n"
              "SpiderRobotBigHP = 200\n"
              "InsectRobotLittleHP = 150\n"
              "InsectRobotBigHP = 100\n"
              "HomeHP = 350\n"
              "InitialAmountBarricade = 3\n"
              "InitialAmountAnnigilation = 3\n"
              "AmountAnnigilationForADS = 1\n"
              "AmountBarricadeForADS = 1\n"
              "AttackOfStartRedShields = 3\n"
              "MaxRedShields = 2\n"
              "WaveOfStartShields = 5\n"
              "SpeedOfNonShieldRobots = 1.2\n"
              "SpeedOfShieldRobots = 0.95\n");
}

TEST(GameConfigTest, ShippedAssetLoadsCleanlyWithEveryField) {
    platform::LogCapture log;
    platform::Resources::ResetForTests();
    // The type must be registered before Load asks for it by name.
    platform::Resources::RegisterType<GameConfig>();
    auto shipped = platform::Resources::Load<GameConfig>("GameConfig");
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(log.Lines(LogChannel::Warning).empty());  // no misspelt or ill-typed key
    EXPECT_TRUE(log.Lines(LogChannel::Error).empty());
    // Every field is written out, so a designer sees (and edits) each one.
    std::ifstream file(AXE_ASSETS_DIR "/Resources/GameConfig.json");
    // The file is parsed a second time as plain JSON because the loaded object cannot tell a key
    // left out from one that repeats the default.
    const auto text = platform::JsonValue::parse(file);
    const platform::JsonValue fields = GameConfig().FieldsToJson();
    // Compares names only: the shipped values may differ from the defaults, but a field added to
    // FieldsToJson also has to be added to the asset.
    for (const auto& [key, value] : fields.items()) EXPECT_TRUE(text.contains(key)) << key;
    platform::Resources::ResetForTests();
}

using BalanceTest = axe_test::CoreTest;

TEST_F(BalanceTest, BuiltInValuesUntilAConfigurationIsRegisteredThenItsOwn) {
    // Addresses are compared, since a new GameConfig holds the same values as the built-in one and
    // a comparison of values could not tell them apart.
    EXPECT_EQ(&Balance(), &BuiltInBalance());
    EXPECT_EQ(Balance().HomeHP, 350);
    auto registered = Game::Add(std::make_shared<GameConfig>());
    ASSERT_TRUE(registered);
    // Changed after registration and seen through Balance, so callers read the live object and not
    // a snapshot.
    registered->HomeHP = 90;
    EXPECT_EQ(&Balance(), registered.get());
    EXPECT_EQ(Balance().HomeHP, 90);
    EXPECT_EQ(BuiltInBalance().HomeHP, 350) << "the built-in values stay as shipped";
    // Remove takes the config out of the core and reset lets go of the test's own pointer. Balance
    // has to notice that and must not return an address it remembered earlier.
    core.Remove(registered);
    registered.reset();
    EXPECT_EQ(&Balance(), &BuiltInBalance()) << "a configuration gone is not read again";
}

}  // namespace
}  // namespace Sources
