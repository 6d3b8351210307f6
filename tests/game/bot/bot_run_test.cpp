// The bot's rounds on the headless host: the same seed, balance and time step give the same game
// state frame for frame, a recording played back ends where the run ended, and the designer's
// balance files are checked before anything is applied.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

#include "game/bot/balance_sheet.h"
#include "game/bot/bot_run.h"
#include "game/config/game_config.h"
#include "game/scene/game_content.h"
#include "platform/io/resources.h"
#include "platform/physics/layer_mask.h"
#include "platform/scene/scene_manager.h"
#include "tests/support/log_expectations.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_dir.h"

namespace Sources {
namespace {

namespace fs = std::filesystem;

// Plays whole bot rounds against the real game content. Scene registrations, start-up hooks,
// resource roots and layer names are shared by the process, so they are cleared around each test.
class BotRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SceneManager::ClearRegistrations();
        platform::ClearBeforeFirstScene();
        // Comes after the clearing, which would otherwise wipe what this registers.
        RegisterGameContent();
    }
    void TearDown() override {
        platform::Resources::ResetForTests();
        platform::SceneManager::ClearRegistrations();
        platform::ClearBeforeFirstScene();
        platform::LayerMask::ResetLayerNames();
    }

    // Short of the home's fall, so no round needs the game-over screen.
    static BotRun::Options Options(std::uint32_t seed) {
        BotRun::Options options;
        options.seed = seed;
        options.rounds = 2;
        options.roundSeconds = 25;
        return options;
    }

    // What one run leaves for comparison: its outcome and a sample of its state fingerprints, in
    // frame order.
    struct Run {
        BotRun::Outcome outcome;
        std::vector<std::uint64_t> hashes;  // every 60th frame
    };
    // Takes the options by value because it sets its own onFrame, replacing one the caller may
    // have set. The callback refers to the local run, which is alive for the whole of
    // BotRun::Play, and the copy holding it ends with this function.
    static Run Play(BotRun::Options options) {
        Run run;
        options.onFrame = [&run](long long frame, std::uint64_t hash) {
            if (frame % 60 == 0) run.hashes.push_back(hash);
        };
        run.outcome = BotRun::Play(options);
        return run;
    }
};

TEST_F(BotRunTest, SameSeedGivesTheSameStateEverySixtyFramesAndAnotherSeedDoesNot) {
    const Run first = Play(Options(5));
    const Run second = Play(Options(5));
    ASSERT_TRUE(first.outcome.error.empty()) << first.outcome.error;
    // Guards the rounds[0] below.
    ASSERT_EQ(first.outcome.rounds.size(), 2u);
    EXPECT_GT(first.outcome.rounds[0].score, 0) << "the bot killed nothing";
    // Over 40 samples at one per 60 frames means at least 2400 frames were played, so the equality
    // below cannot pass on two nearly empty lists.
    ASSERT_GT(first.hashes.size(), 40u);
    EXPECT_EQ(first.hashes, second.hashes);
    // The fingerprint follows the game: it moves as the round goes on.
    EXPECT_GT(std::set<std::uint64_t>(first.hashes.begin(), first.hashes.end()).size(), first.hashes.size() / 2);

    // Without this, a fingerprint that ignored the seed would still satisfy the checks above.
    const Run other = Play(Options(6));
    EXPECT_NE(first.hashes, other.hashes);
    // Not asked to record, a run keeps nothing per frame.
    EXPECT_TRUE(first.outcome.replay.steps.empty());
    EXPECT_TRUE(first.outcome.replay.events.empty());
    EXPECT_TRUE(first.outcome.replay.marks.empty());
}

TEST_F(BotRunTest, ARecordingPlayedBackEndsInTheRecordedStateAndAChangedOneDoesNot) {
    BotRun::Options options = Options(3);
    options.record = true;
    // The balance is recorded along with the run, so the playback needs no sheet of its own. The
    // second field names where the values came from.
    options.config = BalanceSheet{{{"DamageAxe", "100"}}, "test"};
    const BotRun::Outcome outcome = BotRun::Play(options);
    ASSERT_TRUE(outcome.error.empty()) << outcome.error;
    ASSERT_FALSE(outcome.replay.events.empty());

    axetest::TempDir dir;
    const auto file = dir.path() / "round.replay";
    std::string error;
    ASSERT_TRUE(outcome.replay.Save(file, error)) << error;
    Replay loaded;
    ASSERT_TRUE(loaded.Load(file, error)) << error;
    // The replay has gone through its text form, so first check that no steps or events were lost
    // on the way.
    EXPECT_EQ(loaded.steps.size(), outcome.replay.steps.size());
    EXPECT_EQ(loaded.events.size(), outcome.replay.events.size());

    const BotRun::Playback same = BotRun::PlayBack(loaded);
    // -1 means that no recorded fingerprint differed.
    EXPECT_EQ(same.firstMismatch, -1);
    EXPECT_EQ(same.finalHash, outcome.finalHash);
    EXPECT_EQ(same.frames, outcome.frames);

    // Without the recorded balance the axe does half the damage: the run parts early.
    Replay changed = loaded;
    // Only the balance is removed; the steps and events stay the same, so the damage alone makes
    // the runs part. The difference has to show up on the way, before the last frame.
    changed.config.clear();
    const BotRun::Playback parted = BotRun::PlayBack(changed);
    EXPECT_GT(parted.firstMismatch, 0);
    EXPECT_LT(parted.firstMismatch, same.frames);
}

TEST_F(BotRunTest, AStartUpThatFailsIsAnErrorNamingTheAssetAndTheReference) {
    axe_test::ExpectError("invalid referenced asset name '../Elsewhere'");
    axe_test::ExpectError("StartupConfig could not be loaded");
    axetest::TempDir assets;
    // The JSON itself is well formed; the reference leading out of the folder is what makes the
    // whole start-up asset fail. It lies directly in the temporary folder because that folder
    // becomes the resource root.
    assets.Write("StartupConfig.json", R"({"type": "Quorvel.StartupConfig", "StartScene": "Game", "CoreData": ["../Elsewhere"]})");
    platform::Resources::SetRoot(assets.path().string());
    BotRun::Options options = Options(1);
    options.rounds = 1;
    const BotRun::Outcome outcome = BotRun::Play(options);
    EXPECT_TRUE(outcome.rounds.empty());
    // Two searches and not one comparison, because the path of the temporary folder stands between
    // the two parts. The logged cause has to reach the caller in the outcome.
    EXPECT_NE(outcome.error.find("the framework did not start: Resources: "), std::string::npos) << outcome.error;
    EXPECT_NE(outcome.error.find("StartupConfig.json: invalid referenced asset name '../Elsewhere'"), std::string::npos) << outcome.error;
}

TEST(ReplayTest, LinesOutsideWhatTheProgramsAllowAreRefusedWithTheirLine) {
    const std::string head = "axe-defence-replay 1\n";
    const std::string end = "end 0 0000000000000000\n";
    struct Case {
        const char* name;
        std::string text;
        const char* message;  // empty: accepted
    };
    const Case cases[] = {
        {"the least replay", head + end, ""},
        {"CRLF line ends", "axe-defence-replay 1\r\nseed 4\r\nsteps 2 0x1p-6\r\nend 2 00000000000000ff\r\n", ""},
        {"one line of too many frames", head + "steps 100000000 0x1p-6\n" + end,
         "r:2: steps need a count from 1 to 10000000 and a time step from 0 to 3600 s"},
        {"too many frames in all", head + "steps 6000000 0x1p-6\nsteps 6000000 0x1p-6\n" + end,
         "r:3: more than 10000000 frames, the most a replay holds"},
        {"an attack the command line refuses", head + "round-starter 2000000000\n" + end,
         "r:2: round-starter needs a whole number from 1 to 10000"},
        {"a seed below zero", head + "seed -1\n" + end, "r:2: a seed needs a whole number from 0 to 4294967295"},
        {"a key the game does not read", head + "config DamageAxe 80\nconfig DamageAx 3\n" + end,
         "r:3: config 'DamageAx': not a balance value the game reads"},
        {"a value out of its limit", head + "config DamageAxe 2147483646\n" + end,
         "r:2: config 'DamageAxe': '2147483646' is beyond the limit of 2000000000 either way"},
        {"cut inside the end line", head + "end 0 00000000000", "r:2: the recording is truncated inside this line"},
        {"cut before the end line", head + "steps 2 0x1p-6\n", "r:2: the recording is truncated (no end line)"},
        {"a short fingerprint", head + "end 0 00ff\n", "r:2: a fingerprint is 16 hex digits"},
        {"words left over", head + "seed 4 5\n" + end, "r:2: a seed needs a whole number from 0 to 4294967295"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Replay replay;
        std::string error;
        // An empty message stands for an accepted text, and the second check then also requires
        // that success leaves the error empty.
        EXPECT_EQ(replay.Parse(c.text, "r", error), c.message[0] == 0);
        EXPECT_EQ(error, c.message);
    }
    Replay crlf;
    std::string error;
    ASSERT_TRUE(crlf.Parse("axe-defence-replay 1\r\nseed 4\r\nsteps 2 0x1p-6\r\nend 2 00000000000000ff\r\n", "r", error));
    EXPECT_EQ(crlf.seed, 4u);
    // A steps line is expanded to one entry per frame, so "steps 2 0x1p-6" gives two. The
    // hexadecimal form writes 1/64 exactly, which is why the floats can be compared for equality.
    EXPECT_EQ(crlf.steps, (std::vector<float>{1.0f / 64, 1.0f / 64}));
    EXPECT_EQ(crlf.finalHash, 0xffu);
}

TEST(ReplayTest, OnlyARegularFileIsReadAndARunTooLongIsNotWritten) {
    axetest::TempDir dir;
    for (const axetest::SpecialFile& c : axetest::SpecialFiles()) {
        SCOPED_TRACE(c.kind);
        // The same path is used for each kind, so it has to be removed before the next is made;
        // remove_all also copes with a directory.
        const fs::path path = dir / "run.replay";
        ASSERT_TRUE(c.make(path));
        Replay replay;
        std::string error;
        EXPECT_FALSE(replay.Load(path, error));
        EXPECT_EQ(error, path.string() + ": " + c.reason);
        fs::remove_all(path);
    }
    Replay tooLong;
    // One frame over the limit, the smallest count that has to be refused. The refusal must also
    // leave no file behind.
    tooLong.steps.assign(Replay::kMostFrames + 1, 0.01f);
    std::string error;
    EXPECT_FALSE(tooLong.Save(dir / "long.replay", error));
    EXPECT_EQ(error, "10000001 frames are more than the 10000000 a replay holds");
    EXPECT_FALSE(fs::exists(dir / "long.replay"));
}

TEST(BalanceSheetTest, BadFilesNameTheLineAndKeyAndGoodOnesApplyOverTheGamesValues) {
    struct Case {
        const char* text;
        const char* message;  // empty: accepted
    };
    const Case cases[] = {
        {"Key,Value\nDamageAxe,80\nMoveSpeedAxe,6.5\n", ""},
        {"Key,Value\nDamageAxe,80\nDamageAx,3\n", "sheet.csv:3: key 'DamageAx': not a balance value the game reads"},
        {"Key,Value\nHomeHP,lots\n", "sheet.csv:2: key 'HomeHP': 'lots' is not a number"},
        {"Key,Value\nHomeHP,1.5\n", "sheet.csv:2: key 'HomeHP': '1.5' is not a whole number"},
        {"Key,Value\nDamageAxe,2147483646\n", "sheet.csv:2: key 'DamageAxe': '2147483646' is beyond the limit of 2000000000 either way"},
        {"Key,Value\nDamageAxe,-2000000000\n", ""},
        {"Key,Value\nHomeHP,\n", "sheet.csv:2: key 'HomeHP': '' is not a number"},
        {"Key,Value\n", "sheet.csv: needs a header row and at least one Key,Value row"},
    };
    for (const Case& c : cases) {
        BalanceSheet sheet;
        std::string error;
        const bool ok = BalanceSheet::Parse(c.text, "sheet.csv", sheet, error);
        EXPECT_EQ(ok, c.message[0] == 0) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }

    BalanceSheet sheet;
    std::string error;
    ASSERT_TRUE(BalanceSheet::Parse("Key,Value\nDamageAxe,80\nMoveSpeedAxe,6.5\n", "sheet.csv", sheet, error));
    GameConfig config;
    // Set before ApplyTo, so a reset of the keys the sheet lacks would show.
    config.HomeHP = 999;  // not in the file: kept, not reset to a fallback
    sheet.ApplyTo(config);
    EXPECT_EQ(config.DamageAxe, 80);
    EXPECT_FLOAT_EQ(config.MoveSpeedAxe, 6.5f);
    EXPECT_EQ(config.HomeHP, 999);
}

TEST(BalanceSheetTest, ASweepIsOneSetPerRowAndARaggedRowIsRefused) {
    std::vector<BalanceSheet> sets;
    std::string error;
    // The first row holds the keys and each later row is one set, so sets[1] is the row 100,700.
    // Summary lists the pairs in column order.
    ASSERT_TRUE(BalanceSheet::ParseSweep("DamageAxe,HomeHP\n50,350\n100,700\n", "s.csv", sets, error)) << error;
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[1].Summary(), "DamageAxe=100 HomeHP=700");
    // One value for two keys is refused, not filled up with a default.
    EXPECT_FALSE(BalanceSheet::ParseSweep("DamageAxe,HomeHP\n50\n", "s.csv", sets, error));
    EXPECT_EQ(error, "s.csv:2: 1 values for 2 keys");
    EXPECT_FALSE(BalanceSheet::ParseSweep("Damage,HomeHP\n50,1\n", "s.csv", sets, error));
    EXPECT_EQ(error, "s.csv:1: key 'Damage': not a balance value the game reads");
}

TEST(BalanceSheetTest, EveryKeyTheSheetReadsIsListed) {
    // A full sheet of the listed keys leaves nothing to fall back: no warning line is logged.
    BalanceSheet sheet;
    // Fills the values directly, without Parse. "3" is used because it reads both as a whole
    // number and as a fraction, so it suits keys of either kind; the checks below take one of
    // each.
    for (const auto& key : GameConfig::SheetKeys()) sheet.values.emplace_back(std::string(key.name), "3");
    GameConfig config;
    sheet.ApplyTo(config);
    EXPECT_EQ(config.DelayBetweenWaves, 3);
    EXPECT_FLOAT_EQ(config.SpeedOfShieldRobots, 3.0f);
}

}  // namespace
}  // namespace Sources
