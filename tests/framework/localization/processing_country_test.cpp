// Country detection: the guess from the system language, and the lookup against a loopback
// geolocation service with sound, broken and missing answers.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "framework/core/game.h"
#include "framework/localization/data_localization.h"
#include "framework/localization/processing_country.h"
#include "framework/localization/processing_country_remote.h"
#include "platform/app/application.h"
#include "platform/io/web_request.h"
#include "tests/support/log_expectations.h"
#include "tests/framework/core/core_fixture.h"
#include "tests/support/headless_test.h"
#include "tests/support/http_test_server.h"

namespace {

using platform::LogChannel;
using platform::SystemLanguage;
using Quorvel::Processing::ProcessingBase;
using Quorvel::Processing::ProcessingCountry;
using Quorvel::Processing::ProcessingCountryRemote;

// The system language is German in the whole fixture unless a test changes it, so the guess is
// "DE". Remote tests use answers that would give another code, which makes a kept guess and a
// received code easy to tell apart.
class ProcessingCountryTest : public axe_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Quorvel::Game::State() = {};
        Quorvel::Game::State().FrameworkLogLevel = Quorvel::LogLevel::Info;
        core.SetPreferenceStore(&prefs);
        Quorvel::Game::SetCore(&core);
        platform::Application::SetSystemLanguage(SystemLanguage::German);
    }
    void TearDown() override {
        // Requests still in flight are dropped first, while the registry and the server they refer
        // to are alive, and so that none runs on into the next test.
        platform::WebRequest::AbortAll();
        Quorvel::Game::SetCore(nullptr);
        Quorvel::Game::State() = {};
        platform::Application::ResetForTests();
        HeadlessTest::TearDown();
    }
    // Registers the asset that holds the address and the timeout in seconds. Call it before
    // creating the remote lookup, which starts from these settings.
    void SetService(const std::string& url, float timeout = 10) {
        auto data = std::make_shared<Quorvel::Localization::DataLocalization>();
        // German is listed so that the localization module, which comes in with the asset, finds
        // the system language. A warning from there would blur the checks on the warning channel.
        data->languages = {{"english", "English", "en", {}}, {"german", "Deutsch", "de", {}}};
        data->countryServiceUrl = url;
        data->countryServiceTimeout = timeout;
        core.Add(std::static_pointer_cast<platform::Object>(data));
    }
    // Frames until the lookup has ended; the cap only stops a broken request from hanging the suite.
    void RunUntilComplete(const ProcessingCountryRemote& remote) {
        // Step() advances the frames, while the sleep gives the loopback connection real time.
        // 3000 rounds of at least 1 ms leave three seconds or more, well above the 0.3 s timeout
        // used below.
        for (int i = 0; i < 3000 && !remote.IsComplete(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(remote.IsComplete());
    }

    axe_test::MemoryPrefs prefs;
    Quorvel::GameRegistry core;
    test_support::HttpTestServer server;
};

// The guess maps a language to one country, whatever the region of the user. An unknown system
// language is treated like English and gives "UK".
TEST_F(ProcessingCountryTest, TheGuessComesFromTheSystemLanguage) {
    const std::pair<SystemLanguage, const char*> cases[] = {
        {SystemLanguage::German, "DE"},  {SystemLanguage::English, "UK"}, {SystemLanguage::Unknown, "UK"},
        {SystemLanguage::Dutch, "BE"},   {SystemLanguage::ChineseTraditional, "CN"}, {SystemLanguage::Czech, "CZ"},
        {SystemLanguage::SerboCroatian, "RS"}, {SystemLanguage::Faroese, "FO"},
    };
    for (auto [language, code] : cases) {
        platform::Application::SetSystemLanguage(language);
        // Built directly rather than through Create(), so it is not registered in the core, and a
        // new object reads the language set just above.
        EXPECT_EQ(ProcessingCountry().GetCountryCode(), code) << platform::ToString(language);
    }
    // Every language the engine reports has a code.
    for (int l = 0; l <= int(SystemLanguage::Hindi); ++l)
        EXPECT_EQ(ProcessingCountry::COUTRY_CODES.count(SystemLanguage(l)), 1u) << platform::ToString(SystemLanguage(l));
}

// Create() also registers the object in the core. The plain guess has nothing to wait for, so
// activating the scene removes it.
TEST_F(ProcessingCountryTest, TheGuessLeavesTheCoreWhenTheSceneIsActivated) {
    auto country = ProcessingBase::Create<ProcessingCountry>();
    EXPECT_TRUE(core.Contains(country.get()));
    core.Activate();
    EXPECT_FALSE(core.Contains(country.get()));
}

TEST_F(ProcessingCountryTest, TheServicesAnswerReplacesTheGuess) {
    // The code is sent in lower case to show that it is normalised: "at" is reported as "AT". The
    // other fields of the answer play no part.
    server.Answer("/json", 200, R"({"status":"success","country":"Austria","countryCode":"at"})", "application/json");
    SetService(server.Url("/json"));
    // Activated before the lookup is created, so the lookup cannot leave the core on activation
    // and has to do it when it completes, which the last check covers.
    core.Activate();
    auto remote = ProcessingBase::Create<ProcessingCountryRemote>();
    EXPECT_EQ(remote->GetCountryCode(), "DE");  // the guess until the answer comes
    RunUntilComplete(*remote);
    EXPECT_EQ(remote->GetCountryCode(), "AT");
    EXPECT_EQ(server.Hits("/json"), 1);
    EXPECT_EQ(server.Requests()[0].method, "GET");
    // The request carries no query, so nothing is passed to the service in the address.
    EXPECT_EQ(server.Requests()[0].query, "");
    auto info = log->Lines(LogChannel::Info);
    EXPECT_NE(std::find(info.begin(), info.end(), "Country: AT"), info.end());
    EXPECT_FALSE(core.Contains(remote.get()));  // the scene was already activated
}

// Whatever is wrong with the answer, the lookup completes, the guess stays and a line is logged.
// Text that cannot be parsed as JSON goes to the error channel, the other cases to the warning
// channel.
TEST_F(ProcessingCountryTest, ABadAnswerKeepsTheGuess) {
    axe_test::ExpectWarning("Json: ");
    axe_test::ExpectError("the geolocation answer is not a JSON object");
    axe_test::ExpectWarning("the geolocation request failed");
    axe_test::ExpectWarning("no two-letter countryCode");
    struct Case {
        const char* name;
        int status;
        const char* body;
        LogChannel channel;
    };
    // The 503 case carries a well-formed code, "FR", so the status alone must be enough to reject
    // it. "FRA" fails on its length and 33 on its type.
    const Case cases[] = {
        {"not JSON", 200, "<html>rate limited</html>", LogChannel::Error},
        {"HTTP error", 503, R"({"countryCode":"FR"})", LogChannel::Warning},
        {"no code", 200, R"({"country":"France"})", LogChannel::Warning},
        {"not a two-letter code", 200, R"({"countryCode":"FRA"})", LogChannel::Warning},
        {"code of the wrong type", 200, R"({"countryCode":33})", LogChannel::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The index of the case within the array gives it a path of its own, "/0" to "/4", so no
        // case can get the answer of another.
        const std::string path = "/" + std::to_string(&c - cases);
        server.Answer(path, c.status, c.body, "application/json");
        // A new registry per case keeps the asset of the previous one, with its old address, out
        // of the lookup.
        Quorvel::GameRegistry fresh;
        Quorvel::Game::SetCore(&fresh);
        auto data = std::make_shared<Quorvel::Localization::DataLocalization>();
        data->languages = {{"english", "English", "en", {}}, {"german", "Deutsch", "de", {}}};
        data->countryServiceUrl = server.Url(path);
        fresh.Add(std::static_pointer_cast<platform::Object>(data));
        // Cleared after the asset is registered, so the channel check below counts only what the
        // lookup itself logs.
        log->Clear();
        auto remote = ProcessingBase::Create<ProcessingCountryRemote>();
        RunUntilComplete(*remote);
        EXPECT_EQ(remote->GetCountryCode(), "DE");
        EXPECT_FALSE(log->Lines(c.channel).empty());
        // This registry is not activated, so the finished lookup is taken out by hand before the
        // registry goes away.
        fresh.Remove(remote);
        Quorvel::Game::SetCore(&core);
    }
}

// A lookup leaves the core once the scene has been activated and the request has ended, in either
// order. Here activation comes first and the timeout second.
TEST_F(ProcessingCountryTest, ALookupThatTimesOutKeepsTheGuessAndStaysUntilItEnds) {
    axe_test::ExpectWarning("the geolocation request failed");
    server.NeverAnswer("/slow");
    SetService(server.Url("/slow"), 0.3f);
    auto remote = ProcessingBase::Create<ProcessingCountryRemote>();
    core.Activate();  // not yet answered: it stays registered
    EXPECT_TRUE(core.Contains(remote.get()));
    RunUntilComplete(*remote);
    EXPECT_EQ(remote->GetCountryCode(), "DE");
    EXPECT_FALSE(log->Lines(LogChannel::Warning).empty());
    EXPECT_FALSE(core.Contains(remote.get()));
}

// With an empty address the lookup is complete as soon as Create() returns, without a frame, and
// then leaves on activation like the plain guess.
TEST_F(ProcessingCountryTest, WithoutAnAddressNothingIsAskedAndTheGuessStands) {
    SetService("");
    auto remote = ProcessingBase::Create<ProcessingCountryRemote>();
    EXPECT_TRUE(remote->IsComplete());
    EXPECT_EQ(remote->GetCountryCode(), "DE");
    EXPECT_EQ(platform::WebRequest::ActiveCount(), 0);
    core.Activate();
    EXPECT_FALSE(core.Contains(remote.get()));
}

}  // namespace
