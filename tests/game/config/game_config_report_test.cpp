/*
 * Runs GameConfigReport::Run on a headless host and checks the text it returns together with the
 * log. A request carries a spreadsheet address and a service base; the base points the download at
 * a local HTTP server, so the document id from the address is fetched from there. The cases cover
 * a sheet that answers, a refused connection, a rejected base and a server that stays silent.
 * Expected errors and warnings are declared before the run that logs them.
 */
#include "game/config/game_config_report.h"

#include <gtest/gtest.h>

#include "framework/core/game.h"
#include "game/config/game_config.h"
#include "platform/io/resources.h"
#include "tests/support/headless_test.h"
#include "tests/support/http_test_server.h"
#include "tests/support/log_expectations.h"

namespace Sources {
namespace {

using platform::LogChannel;
using test_support::HttpTestServer;

class GameConfigReportTest : public axe_test::HeadlessTest {
protected:
    void TearDown() override {
        HeadlessTest::TearDown();
        // Resources are static state shared by the tests in this process, so they are reset after
        // the fixture's own teardown.
        platform::Resources::ResetForTests();
    }
    HttpTestServer server;
};

TEST_F(GameConfigReportTest, PrintsTheSheetsValuesOverTheShippedOnes) {
    // The list holds the 18 keyed fields the sheet below leaves out; HomeHP and RobotFireRate have
    // rows and so must not appear.
    axe_test::ExpectWarning("GameConfig: the sheet gives no value for MoveSpeedAxe, DamageAxe, DelayBetweenSubWaves, DelayBetweenWaves, DelayBetweenAttacks, BarricadeHP, RobotDamage, SpiderRobotLittleHP, SpiderRobotBigHP, InsectRobotLittleHP, InsectRobotBigHP, InitialAmountBarricade, InitialAmountAnnigilation, AttackOfStartRedShields, MaxRedShields, WaveOfStartShields, SpeedOfNonShieldRobots, SpeedOfShieldRobots; their fallbacks are used");
    // The quotes keep the comma of 1,5 inside one CSV cell; the report then prints it as 1.5.
    server.Answer("/spreadsheets/d/DOC/export", 200, "key,value\nHomeHP,500\nRobotFireRate,\"1,5\"\n", "text/csv");
    GameConfigReport::Request request;
    request.spreadsheetUrl = "https://docs.google.com/spreadsheets/d/DOC/edit#gid=0";
    request.serviceBase = server.Url("/spreadsheets/d/");
    const std::string text = GameConfigReport::Run(request, *host);

    // The line breaks on both sides make the match a whole line, so 5000 or a longer field name
    // ending in HomeHP would not pass.
    EXPECT_NE(text.find("\nHomeHP = 500\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nRobotFireRate = 1.5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nDamageAxe = 1\n"), std::string::npos) << text;  // absent from the sheet
    EXPECT_NE(text.find("\nTrajectoryStepLenght = 0.18\n"), std::string::npos) << text;
    EXPECT_TRUE(text.starts_with("GameConfigSpreadsheetUrl = " + request.spreadsheetUrl + "\n")) << text;
    EXPECT_EQ(server.Hits("/spreadsheets/d/DOC/export"), 1);
    // The stand-in core lasts for the run only.
    EXPECT_EQ(Quorvel::Game::Core(), nullptr);
}

TEST_F(GameConfigReportTest, FailingSheetPrintsTheShippedValuesAndTheLogLine) {
    axe_test::ExpectError("error request");
    GameConfigReport::Request request;
    request.spreadsheetUrl = "https://docs.google.com/spreadsheets/d/DOC/edit#gid=0";
    // Nothing listens on this port, so the request fails at once. The port varies, which is why
    // the log check below stops at the colon.
    request.serviceBase = "http://127.0.0.1:" + std::to_string(HttpTestServer::UnusedPort()) + "/spreadsheets/d/";
    const std::string text = GameConfigReport::Run(request, *host);

    auto shipped = platform::Resources::Load<GameConfig>("GameConfig");
    ASSERT_TRUE(shipped);
    // A copy is edited because the loaded asset is shared; the address is the one field in which
    // the report may differ from it.
    GameConfig expected = *shipped;
    expected.GameConfigSpreadsheetUrl = request.spreadsheetUrl;
    EXPECT_EQ(text, expected.FieldsText());
    EXPECT_EQ(log->Count(LogChannel::Error, "error request [http://127.0.0.1:"), 1);
}

TEST_F(GameConfigReportTest, RefusedServiceBasePrintsNothing) {
    axe_test::ExpectError("GameConfigLoader: service base");
    GameConfigReport::Request request;
    request.serviceBase = "ftp://127.0.0.1/";
    EXPECT_EQ(GameConfigReport::Run(request, *host), "");
    EXPECT_TRUE(log->Contains(LogChannel::Error, "not an http or https address"));
}

TEST_F(GameConfigReportTest, ALoaderThatDoesNotCompleteEndsAtTheDeadlineWithNothingPrinted) {
    axe_test::ExpectError("did not complete within");
    // With no answer coming, the deadline is the only thing that can end this run; 300 ms keeps
    // the test short.
    server.NeverAnswer("/spreadsheets/d/DOC/export");
    GameConfigReport::Request request;
    request.spreadsheetUrl = "https://docs.google.com/spreadsheets/d/DOC/edit#gid=0";
    request.serviceBase = server.Url("/spreadsheets/d/");
    request.deadline = std::chrono::milliseconds(300);
    EXPECT_EQ(GameConfigReport::Run(request, *host), "");
    EXPECT_TRUE(log->Contains(LogChannel::Error, "the loader did not complete within 300 ms"));
    EXPECT_EQ(Quorvel::Game::Core(), nullptr);
}

}  // namespace
}  // namespace Sources
