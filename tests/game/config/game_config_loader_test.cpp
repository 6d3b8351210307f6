/*
 * Drives GameConfigLoader against a local HTTP server. A test usually sets the server's answer for
 * the export path, starts a load, steps headless frames until the completion callback has run, and
 * then checks the config's fields, the log and the number of requests the server saw. Two clocks
 * are at work: the server answers in real time, while the engine's clock moves with the frames, so
 * loops that wait for the network sleep between steps. A load is expected to complete once even
 * when it fails, and a failed one leaves the config as it was; disabling the loader is the
 * exception, which ends a load without completion.
 */
#include "game/config/game_config_loader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "framework/common/google_spreadsheet_url.h"
#include "game/config/game_config.h"
#include "game/round/game.h"
#include "platform/app/application.h"
#include "platform/core/time.h"
#include "platform/io/web_request.h"
#include "platform/scene/game_object.h"
#include "tests/framework/core/core_fixture.h"
#include "tests/support/headless_test.h"
#include "tests/support/http_test_server.h"
#include "tests/support/log_expectations.h"

namespace Sources {
namespace {

using namespace std::chrono_literals;
using platform::LogChannel;
using test_support::HttpTestServer;

// Gives three of the configuration's keys, so loading it also warns about the others. The fire
// rate is quoted because its decimal comma would otherwise split the field; it is read as 1.5.
constexpr const char* kSheet = "key,value\nHomeHP,500\nDamageAxe,70\nRobotFireRate,\"1,5\"\n";
// The config holds the sheet's edit address, ending in /edit#gid=7. The loader turns that into
// this path, so the server's answers are set up here.
constexpr const char* kExportPath = "/spreadsheets/d/DOC/export";

class GameConfigLoaderTest : public axe_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // This state is static and outlives a test, so it is cleared here and again in TearDown;
        // otherwise one test could see what another left behind.
        Quorvel::Game::State() = {};
        core.SetPreferenceStore(&prefs);
        // The registry is put in place before the config is added and the loader component is
        // created.
        Quorvel::Game::SetCore(&core);
        config = Game::Add(std::make_shared<GameConfig>());
        config->GameConfigSpreadsheetUrl = server.Url("/spreadsheets/d/DOC/edit#gid=7");
        loader = platform::GameObject::Create("Loader")->AddComponent<GameConfigLoader>();
        loader->SetServiceBase(server.Url("/spreadsheets/d/"));
        // Headless frames pass game time far faster than the network answers; only the test of
        // the limit itself keeps the player's two seconds.
        loader->SetAnswerLimit(std::chrono::hours(1));
    }
    // Requests are aborted first, while the loader and the server still exist. The registry
    // pointer is cleared last but one, after the base class has torn down, because core is a
    // member of this fixture and the pointer would dangle once the fixture is gone.
    void TearDown() override {
        platform::WebRequest::AbortAll();
        HeadlessTest::TearDown();
        Quorvel::Game::SetCore(nullptr);
        Quorvel::Game::State() = {};
    }

    // Starts a load and steps frames until it completes; the frame cap only stops a broken load
    // from hanging the suite.
    bool Load(int maxFrames = 2000) {
        // The counter is not reset here. A test that loads more than once must set completions to
        // 0 first, or the loop below ends without a single frame.
        loader->LoadGameConfig([this] { ++completions; });
        for (int frame = 0; frame < maxFrames && completions == 0; ++frame) {
            Step();
            // Gives the server real time to answer: 2000 frames of at least 1 ms allow it two
            // seconds or more before the load counts as broken.
            std::this_thread::sleep_for(1ms);
        }
        return completions > 0;
    }

    // Compares with a newly made GameConfig, so it holds only while the test itself has changed no
    // field that FieldsText prints. The text's first line is left out by starting at the first
    // newline; without any newline, substr would throw.
    void ExpectUnchanged() const {
        const GameConfig defaults;
        EXPECT_EQ(config->FieldsText().substr(config->FieldsText().find('\n')),
                  defaults.FieldsText().substr(defaults.FieldsText().find('\n')));
    }

    axe_test::MemoryPrefs prefs;
    Quorvel::GameRegistry core;
    HttpTestServer server;
    std::shared_ptr<GameConfig> config;
    // Does not own the component, which lives on the "Loader" object; it must not be used once
    // that object is destroyed.
    GameConfigLoader* loader = nullptr;
    int completions = 0;
};

TEST_F(GameConfigLoaderTest, AppliesTheExportedSheetThenCompletes) {
    // The text names the keys that kSheet leaves out, so a change to kSheet changes it here and in
    // the other tests that repeat it.
    axe_test::ExpectWarning("GameConfig: the sheet gives no value for MoveSpeedAxe, DelayBetweenSubWaves, DelayBetweenWaves, DelayBetweenAttacks, BarricadeHP, RobotDamage, SpiderRobotLittleHP, SpiderRobotBigHP, InsectRobotLittleHP, InsectRobotBigHP, InitialAmountBarricade, InitialAmountAnnigilation, AttackOfStartRedShields, MaxRedShields, WaveOfStartShields, SpeedOfNonShieldRobots, SpeedOfShieldRobots; their fallbacks are used");
    server.Answer(kExportPath, 200, kSheet, "text/csv");
    ASSERT_TRUE(Load());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(config->HomeHP, 500);
    EXPECT_EQ(config->DamageAxe, 70);
    EXPECT_EQ(config->RobotFireRate, 1.5f);
    EXPECT_EQ(config->BarricadeHP, 1);  // not in the sheet: its fallback
    ASSERT_EQ(server.Hits(kExportPath), 1);
    // The gid moves from the address's fragment to the query, since a fragment is not sent to a
    // server: "#gid=7" becomes "gid=7".
    const std::string query = server.Requests().back().query;
    EXPECT_TRUE(query.starts_with("format=csv&gid=7&rand=")) << query;
    EXPECT_FALSE(log->Contains(LogChannel::Error, "error request"));
}

TEST_F(GameConfigLoaderTest, FollowsTheRedirectOfAPublishedSheet) {
    axe_test::ExpectWarning("GameConfig: the sheet gives no value for MoveSpeedAxe, DelayBetweenSubWaves, DelayBetweenWaves, DelayBetweenAttacks, BarricadeHP, RobotDamage, SpiderRobotLittleHP, SpiderRobotBigHP, InsectRobotLittleHP, InsectRobotBigHP, InitialAmountBarricade, InitialAmountAnnigilation, AttackOfStartRedShields, MaxRedShields, WaveOfStartShields, SpeedOfNonShieldRobots, SpeedOfShieldRobots; their fallbacks are used");
    server.Redirect(kExportPath, "/published/sheet.csv", 307);
    server.Answer("/published/sheet.csv", 200, kSheet, "text/csv");
    ASSERT_TRUE(Load());
    EXPECT_EQ(config->HomeHP, 500);
    // The sheet was fetched from the redirect's target, so the values above came by way of the
    // second address.
    EXPECT_EQ(server.Hits("/published/sheet.csv"), 1);
}

TEST_F(GameConfigLoaderTest, FailedOrNonTableAnswersLogOneLineAndChangeNothing) {
    axe_test::ExpectError("error request");
    struct Case {
        const char* name;
        int status;
        std::string body;
        const char* type;
        const char* why;  // part of the logged error text
    };
    // Several bodies carry a well-formed "HomeHP,9" row, so a loader that applied the sheet
    // despite the status, the content type or the length would change HomeHP from 350. The long
    // body passes the cap by the 19 bytes of its first two lines. The markup case is served as
    // plain text with blanks in front, so only its body gives it away.
    const Case cases[] = {
        {"json error body", 200, R"({"error":{"code":404,"message":"Requested entity was not found.","status":"NOT_FOUND"}})",
         "application/json", "none of the configuration's keys"},
        {"a table of other keys", 200, "name,score\nalice,3\n", "text/csv", "none of the configuration's keys"},
        {"longer than a sheet can be", 200, "key,value\nHomeHP,9\n" + std::string(GameConfigLoader::kMaxSheetBytes, '#'),
         "text/csv", "cap of 1048576 bytes"},
        {"server error", 500, "key,value\nHomeHP,9\n", "text/csv", "500"},
        {"not found", 404, "", "text/plain", "404"},
        {"html by content type", 200, "key,value\nHomeHP,9\n", "text/html; charset=utf-8", "HTML"},
        {"markup in plain text", 200, " \r\n<!DOCTYPE html><html><body>Sign in</body></html>", "text/plain", "markup"},
        {"empty body", 200, "", "text/csv", "empty"},
        {"blank body", 200, "\r\n  \n", "text/csv", "empty"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        log->Clear();
        // Without this reset Load would return at once on the count left by the case before. The
        // config is not reset, so a case that changed it would fail the later ones too.
        completions = 0;
        server.Answer(kExportPath, tc.status, tc.body, tc.type);
        ASSERT_TRUE(Load());
        EXPECT_EQ(completions, 1);
        ExpectUnchanged();
        const auto errors = log->Lines(LogChannel::Error);
        // An ASSERT, because back() on an empty vector below would be undefined behaviour.
        ASSERT_EQ(log->Count(LogChannel::Error, "error request ["), 1);
        const std::string& line = errors.back();
        // The address is built again for the line: same sheet, a fresh random number.
        EXPECT_TRUE(line.starts_with("error request [" + server.Url(kExportPath) + "?format=csv&gid=7&rand=")) << line;
        EXPECT_NE(line.find(tc.why), std::string::npos) << line;
        EXPECT_TRUE(line.ends_with("]")) << line;
    }
}

TEST_F(GameConfigLoaderTest, ALoadThatThrowsStillCompletesExactlyOnce) {
    axe_test::ExpectError("loading the sheet stopped on an error");
    axe_test::ExpectWarning("the sheet gives no value for");
    // The sheet lacks most keys, so applying it warns; a log receiver that throws there stands in
    // for anything that can throw while the answer is read.
    server.Answer(kExportPath, 200, kSheet, "text/csv");
    const auto token = platform::Debug::AddSink([](const platform::LogEntry& e) {
        if (e.text.find("the sheet gives no value") != std::string::npos) throw std::runtime_error("receiver refused");
    });
    // The outcome is kept and asserted after RemoveSink: a failed ASSERT leaves the test at once,
    // and a sink still installed would go on throwing in later tests.
    const bool completed = Load();
    platform::Debug::RemoveSink(token);
    ASSERT_TRUE(completed);
    // Further frames would show a second completion, for instance one from the normal path after
    // the one from the error path.
    StepFrames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log->Contains(LogChannel::Error, "loading the sheet stopped on an error: receiver refused"));
    // The exception has to be caught within the load, not by whatever runs the frame tasks, where
    // the completion would be lost.
    EXPECT_FALSE(log->Contains(LogChannel::Error, "Exception in a frame task"));
}

TEST_F(GameConfigLoaderTest, RefusedConnectionCompletesWithTheLogLine) {
    axe_test::ExpectError("error request");
    // No one listens on this port, so the connection is refused outright. The sheet's address
    // below names the public service, yet the request goes to the service base, as the logged
    // address shows.
    loader->SetServiceBase("http://127.0.0.1:" + std::to_string(HttpTestServer::UnusedPort()) + "/spreadsheets/d/");
    config->GameConfigSpreadsheetUrl = "https://docs.google.com/spreadsheets/d/DOC/edit#gid=7";
    ASSERT_TRUE(Load());
    EXPECT_EQ(log->Count(LogChannel::Error, "error request [http://127.0.0.1:"), 1);
    ExpectUnchanged();
}

TEST_F(GameConfigLoaderTest, ServerThatNeverAnswersTimesOut) {
    axe_test::ExpectError("error request");
    server.NeverAnswer(kExportPath);
    // The fixture's answer limit is still an hour, so these short request timeouts are what ends
    // the load.
    loader->SetRequestTimeouts(200ms, 300ms);
    ASSERT_TRUE(Load());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log->Count(LogChannel::Error, "error request ["), 1);
    // Leaves out the first letter to match both "Timeout" and "timeout".
    EXPECT_TRUE(log->Contains(LogChannel::Error, "imeout")) << log->Lines(LogChannel::Error).back();
    ExpectUnchanged();
}

TEST_F(GameConfigLoaderTest, ALateSheetIsGivenUpAfterTheAnswerLimitAndNeverApplied) {
    axe_test::ExpectWarning("has not answered within 2000 ms");
    test_support::HttpTestRoute late;
    late.body = kSheet;
    late.contentType = "text/csv";
    late.delay = std::chrono::hours(1);  // held until the test lets it answer
    server.Route(kExportPath, late);
    // Puts back the two-second limit that SetUp had raised to an hour.
    loader->SetAnswerLimit(GameConfigLoader::kDefaultAnswerLimit);
    const float started = platform::Time::realtimeSinceStartup();
    loader->LoadGameConfig([this] { ++completions; });
    // The limit runs on the engine's real-time clock, which headless frames advance by their
    // step: let the request reach the server first, then frames run to the limit at once.
    for (int frame = 0; frame < 500 && server.Held() == 0; ++frame) {
        Step();
        std::this_thread::sleep_for(2ms);
    }
    // The request has arrived and is still waiting, so the load ends below for want of an answer
    // and not for want of a connection.
    ASSERT_EQ(server.Held(), 1);
    const float asked = platform::Time::realtimeSinceStartup();
    while (completions == 0 && platform::Time::realtimeSinceStartup() - started < 3.0f) Step();
    ASSERT_EQ(completions, 1);
    // Time moves in whole frame steps, so completion falls on the first frame past the limit and
    // not exactly on two seconds; hence the tolerance.
    EXPECT_NEAR(platform::Time::realtimeSinceStartup() - started, 2.0f, 0.05f);
    EXPECT_LT(asked - started, 2.0f) << "the sheet was asked for before the limit";
    // The server answers now; the dropped load must not apply it.
    server.ReleaseHeld();
    // Only waits for the answer to leave the server, stepping no frames. The 30 frames after it
    // give a load that was still listening the chance to apply the sheet.
    for (int frame = 0; frame < 500 && server.Held() > 0; ++frame) std::this_thread::sleep_for(1ms);
    ASSERT_EQ(server.Held(), 0);
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(completions, 1);
    ExpectUnchanged();
    // Still one warning: the late answer adds no second one.
    EXPECT_EQ(log->Count(LogChannel::Warning, "the round goes on with the values held"), 1);
}

TEST_F(GameConfigLoaderTest, CompletesAtOnceWithoutRequestWhenThereIsNothingToLoad) {
    axe_test::ExpectError("GameConfigLoader: spreadsheet address");
    // A good answer stands ready, so a request made by mistake would show both in the hit count
    // and in HomeHP.
    server.Answer(kExportPath, 200, kSheet, "text/csv");
    struct Case {
        const char* name;
        std::function<void(GameConfig&)> setUp;
        const char* logged;  // an error line expected, or null for none
    };
    // An empty address counts as nothing to load and is passed over in silence, while one with
    // another scheme is reported as an error. Both complete the load.
    const Case cases[] = {
        {"offline", [](GameConfig&) { platform::Application::SetInternetReachability(platform::NetworkReachability::NotReachable); }, nullptr},
        {"loading switched off", [](GameConfig& c) { c.AutoloadingInRuntimeFromSpreadsheet = false; }, nullptr},
        {"no address", [](GameConfig& c) { c.GameConfigSpreadsheetUrl.clear(); }, nullptr},
        {"not an http address", [](GameConfig& c) { c.GameConfigSpreadsheetUrl = "file:///etc/passwd"; }, "not an http or https address"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        log->Clear();
        completions = 0;
        // The config is saved whole and put back after the case, together with the reachability,
        // so that one case's switch does not hide what the next one tests.
        GameConfig saved = *config;
        tc.setUp(*config);
        loader->LoadGameConfig([this] { ++completions; });
        EXPECT_EQ(completions, 1);  // before any frame: the next screen opens at once
        StepFrames(3);
        EXPECT_EQ(completions, 1);
        // The count runs on over the cases, so it must still be zero after the last one.
        EXPECT_EQ(server.Hits(kExportPath), 0);
        EXPECT_EQ(config->HomeHP, 350);
        EXPECT_EQ(log->Lines(LogChannel::Error).size(), tc.logged ? 1u : 0u);
        if (tc.logged) {
            EXPECT_TRUE(log->Contains(LogChannel::Error, tc.logged));
        }
        *config = saved;
        platform::Application::SetInternetReachability(platform::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
}

TEST_F(GameConfigLoaderTest, DisablingTheLoaderCutsTheLoadOffWithoutCompletion) {
    server.NeverAnswer(kExportPath);
    loader->LoadGameConfig([this] { ++completions; });
    // Waits until the server holds the request, so that the loader is disabled in the middle of a
    // download and not before it began.
    for (int frame = 0; frame < 500 && server.Held() == 0; ++frame) {
        Step();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(server.Held(), 1);
    loader->SetEnabled(false);
    EXPECT_EQ(platform::WebRequest::ActiveCount(), 0);  // the download stops with its task
    StepFrames(5);
    // A caller that disables the loader must not wait for the callback; nothing reports the cut in
    // its place, and no error line is logged either.
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(log->Contains(LogChannel::Error, "error request"));
}

TEST_F(GameConfigLoaderTest, LoadsSideBySideEachComplete) {
    axe_test::ExpectWarning("GameConfig: the sheet gives no value for MoveSpeedAxe, DelayBetweenSubWaves, DelayBetweenWaves, DelayBetweenAttacks, BarricadeHP, RobotDamage, SpiderRobotLittleHP, SpiderRobotBigHP, InsectRobotLittleHP, InsectRobotBigHP, InitialAmountBarricade, InitialAmountAnnigilation, AttackOfStartRedShields, MaxRedShields, WaveOfStartShields, SpeedOfNonShieldRobots, SpeedOfShieldRobots; their fallbacks are used");
    server.Answer(kExportPath, 200, kSheet, "text/csv");
    int first = 0, second = 0;
    loader->LoadGameConfig([&] { ++first; });
    loader->LoadGameConfig([&] { ++second; });
    // Runs until both callbacks have come, as the two answers may arrive in different frames.
    for (int frame = 0; frame < 2000 && (first == 0 || second == 0); ++frame) {
        Step();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Each load sends its own request: the second neither joins the first nor cancels it.
    EXPECT_EQ(server.Hits(kExportPath), 2);
}

TEST_F(GameConfigLoaderTest, InactiveLoaderStillCompletes) {
    axe_test::ExpectWarning("GameConfigLoader");
    server.Answer(kExportPath, 200, kSheet, "text/csv");
    loader->gameObject()->SetActive(false);
    loader->LoadGameConfig([this] { ++completions; });
    // Completion comes inside the call, with no frame stepped, so a caller must be ready for its
    // callback to run before LoadGameConfig returns.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(server.Hits(kExportPath), 0);
}

TEST_F(GameConfigLoaderTest, RegistersWithTheLocatorWhileItLives) {
    EXPECT_EQ(Game::GameConfigLoader().get(), loader);
    EXPECT_EQ(Game::Config(), config);
    platform::Destroy(loader->gameObject());
    // The locator is checked after a frame has passed since Destroy. From here on loader may
    // dangle; the checks below ask the locator and the registry instead.
    Step();
    EXPECT_FALSE(Game::GameConfigLoader());
    EXPECT_FALSE(core.Contains(platform::Type::Of<GameConfigLoader>()));
}

TEST_F(GameConfigLoaderTest, ExportAddressKeepsToTheServiceBase) {
    using Quorvel::Common::Google::GoogleSpreadsheetUrl;
    const std::string google(GoogleSpreadsheetUrl::GoogleSpreadsheet);
    const std::string base = server.Url("/spreadsheets/d/");
    struct Case {
        std::string sheet;
        std::string expected;  // up to the random number
    };
    // The sheet's host gives way to the service base, and the id is what stands before "/edit". In
    // it "?", "=", "#" and "@" become %3F, %3D, %23 and %40, so they cannot start a query, a
    // fragment or a host. The gid ends at "&", which drops the "format=html" in the fourth case.
    const Case cases[] = {
        {google + "DOC/edit#gid=12345", base + "DOC/export?format=csv&gid=12345&rand="},
        {base + "DOC/edit#gid=3", base + "DOC/export?format=csv&gid=3&rand="},
        // What a browser shows today: the sheet id twice, after "?" and after "#".
        {google + "DOC/edit?gid=0#gid=0", base + "DOC/export?format=csv&gid=0&rand="},
        // Ids cannot reach past their place in the address.
        {google + "D?x=1#y/edit#gid=5&format=html", base + "D%3Fx%3D1%23y/export?format=csv&gid=5&rand="},
        {google + "a@evil.test/edit#gid=1", base + "a%40evil.test/export?format=csv&gid=1&rand="},
    };
    for (const auto& tc : cases) {
        const std::string address = loader->ExportAddress(tc.sheet);
        EXPECT_TRUE(address.starts_with(tc.expected)) << tc.sheet << " -> " << address;
        // The address is known to start with the expected text, so a different length means
        // something follows "rand=".
        EXPECT_NE(address.size(), tc.expected.size()) << "no random number";
    }
    // The number is drawn for each call, so the same sheet gives two different addresses.
    EXPECT_NE(loader->ExportAddress(cases[0].sheet), loader->ExportAddress(cases[0].sheet));
}

TEST_F(GameConfigLoaderTest, ServiceBaseMustBeHttp) {
    axe_test::ExpectError("GameConfigLoader: service base");
    const std::string before = loader->ServiceBase();
    EXPECT_FALSE(loader->SetServiceBase("ftp://sheets.example/d/"));
    EXPECT_FALSE(loader->SetServiceBase("javascript:alert(1)"));
    // A refused base leaves the earlier one in force, and each refusal logs its own error.
    EXPECT_EQ(loader->ServiceBase(), before);
    EXPECT_EQ(log->Count(LogChannel::Error, "not an http or https address"), 2);
    EXPECT_TRUE(loader->SetServiceBase("HTTPS://sheets.example/d"));
    // The scheme is matched without regard to case and kept as written. The missing slash is added
    // because ExportAddress puts the sheet's id straight after the base: without it the result
    // would begin "/dDOC" instead of "/d/DOC".
    EXPECT_EQ(loader->ServiceBase(), "HTTPS://sheets.example/d/");
}

}  // namespace
}  // namespace Sources
