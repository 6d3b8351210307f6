#pragma once
// The game's balance values: built in, shipped in the GameConfig asset, and refreshed from a
// published sheet before a new game.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/services/app_config.h"
#include "platform/io/data_asset.h"

namespace Quorvel::Common::Google {
class Spreadsheet;
}

namespace Sources {

class GameConfig : public platform::DataAssetOf<GameConfig, Quorvel::AppConfig> {
public:
    std::string GameConfigSpreadsheetUrl;
    bool AutoloadingInRuntimeFromSpreadsheet = true;
    float TrajectoryStepLenght = 0.18f;
    float HeightTrajectory = 0.5f;
    float MoveSpeedAxe = 5.5f;
    float RotationSpeedAxe = 2500.0f;
    float PeriodSoundAxe = 0.25f;
    float VolumeSoundAxe = 0.3f;
    int DamageAxe = 50;
    int DelayBetweenSubWaves = 2;
    int DelayBetweenWaves = 5;
    int DelayBetweenAttacks = 5;
    int BarricadeHP = 350;
    int RobotDamage = 50;
    float RobotFireRate = 2.0f;
    int SpiderRobotLittleHP = 100;
    int SpiderRobotBigHP = 200;
    int InsectRobotLittleHP = 150;
    int InsectRobotBigHP = 100;
    int HomeHP = 350;
    int InitialAmountBarricade = 3;
    int InitialAmountAnnigilation = 3;
    int AmountAnnigilationForADS = 1;
    int AmountBarricadeForADS = 1;
    int AttackOfStartRedShields = 3;
    int MaxRedShields = 2;
    int WaveOfStartShields = 5;
    float SpeedOfNonShieldRobots = 1.2f;
    float SpeedOfShieldRobots = 0.95f;

    /// Overwrites the keyed balance fields from the sheet's value column (column 1 of the row
    /// with the field's name). A key the sheet lacks, an empty cell or text that is not a number
    /// sets the field's fallback, for floats as for integers, and the other keys still apply. One
    /// warning names the keys without a value; a float's unreadable text gets its own error line.
    /// A null sheet changes nothing.
    void ApplySpreadsheet(const Quorvel::Common::Google::Spreadsheet* s);
    /// Values (key and value text, keys among SheetKeys) that hold over every sheet applied from
    /// now on, a published one reloaded mid-run included: a designer's file for one run. Applied
    /// at once; each later sheet gets them again, with an info line naming `origin`.
    void HoldOverSheets(std::vector<std::pair<std::string, std::string>> values, std::string origin);
    /// How many of the keys ApplySpreadsheet reads are row keys of the sheet; 0 means the text
    /// is not this configuration's table at all.
    static int CountSheetKeys(const Quorvel::Common::Google::Spreadsheet& s);

    struct SheetKey {
        std::string_view name;
        bool integer;
    };
    /// The keys ApplySpreadsheet reads, in its order, and whether each takes a whole number.
    static std::span<const SheetKey> SheetKeys();

    /// "Name = value\n" for every balance field (those declared here), in declaration order: floats in their
    /// shortest exact form ("0.18"), booleans as true/false, texts as they are.
    std::string FieldsText() const;

    /// The asset's fields: the application's identity and links first, then the balance values.
    template <class V>
    void VisitFields(V& v) {
        AppConfig::VisitFields(v);
        VisitOwnFields(v);
    }

    /// The balance values only, in declaration order.
    template <class V>
    void VisitOwnFields(V& v) {
        v("GameConfigSpreadsheetUrl", GameConfigSpreadsheetUrl);
        v("AutoloadingInRuntimeFromSpreadsheet", AutoloadingInRuntimeFromSpreadsheet);
        v("TrajectoryStepLenght", TrajectoryStepLenght);
        v("HeightTrajectory", HeightTrajectory);
        v("MoveSpeedAxe", MoveSpeedAxe);
        v("RotationSpeedAxe", RotationSpeedAxe);
        v("PeriodSoundAxe", PeriodSoundAxe);
        v("VolumeSoundAxe", VolumeSoundAxe);
        v("DamageAxe", DamageAxe);
        v("DelayBetweenSubWaves", DelayBetweenSubWaves);
        v("DelayBetweenWaves", DelayBetweenWaves);
        v("DelayBetweenAttacks", DelayBetweenAttacks);
        v("BarricadeHP", BarricadeHP);
        v("RobotDamage", RobotDamage);
        v("RobotFireRate", RobotFireRate);
        v("SpiderRobotLittleHP", SpiderRobotLittleHP);
        v("SpiderRobotBigHP", SpiderRobotBigHP);
        v("InsectRobotLittleHP", InsectRobotLittleHP);
        v("InsectRobotBigHP", InsectRobotBigHP);
        v("HomeHP", HomeHP);
        v("InitialAmountBarricade", InitialAmountBarricade);
        v("InitialAmountAnnigilation", InitialAmountAnnigilation);
        v("AmountAnnigilationForADS", AmountAnnigilationForADS);
        v("AmountBarricadeForADS", AmountBarricadeForADS);
        v("AttackOfStartRedShields", AttackOfStartRedShields);
        v("MaxRedShields", MaxRedShields);
        v("WaveOfStartShields", WaveOfStartShields);
        v("SpeedOfNonShieldRobots", SpeedOfNonShieldRobots);
        v("SpeedOfShieldRobots", SpeedOfShieldRobots);
    }

private:
    template <class V>
    void VisitSheetKeys(V& v);
    void ApplyHeld();

    std::vector<std::pair<std::string, std::string>> _held;
    std::string _heldOrigin;
};

/// The balance to play with: the registered configuration, or the built-in values while none is
/// registered (a scene or test without its configuration still plays).
const GameConfig& Balance();
/// The values the game ships with, whatever is registered.
const GameConfig& BuiltInBalance();

}  // namespace Sources
