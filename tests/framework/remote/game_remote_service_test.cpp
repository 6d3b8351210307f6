// The remote service client brought in by its data asset, against a loopback server.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/game.h"
#include "framework/remote/data_service.h"
#include "framework/remote/game_remote_service.h"
#include "platform/io/json.h"
#include "platform/io/web_request.h"
#include "tests/support/log_expectations.h"
#include "tests/framework/support/framework_host_test.h"
#include "tests/support/http_test_server.h"

namespace Shop {

// A typed answer as a game would declare it.
struct Prices {
    // The default values matter: they are what the caller receives when a successful answer
    // carries no data.
    int gold = 0;
    std::string name;
    std::vector<int> packs;
    template <class V>
    void VisitFields(V& v) {
        // The names given here are the JSON keys. Visiting by reference lets the decoder write
        // straight into the members, so a new field has to be added here to be read.
        v("gold", gold);
        v("name", name);
        v("packs", packs);
    }
};

}  // namespace Shop

namespace {

using namespace std::chrono_literals;
using platform::LogChannel;
using Quorvel::Game;
using Quorvel::RemoteService::GameRemoteService;
using Quorvel::RemoteService::RequestData;
using test_support::HttpTestServer;

// Counts the callbacks of one request and keeps what they delivered. A finished request must show
// exactly one call, either an answer or an error; zero means it is still pending or was cancelled.
template <class T>
struct Outcome {
    int answers = 0;
    int errors = 0;
    T payload{};
    std::string error;
    int calls() const { return answers + errors; }
};

// Starts the framework from files written by the test and lets the listed data asset bring the
// service in. The usual path is StartService(), then Run(), which sends a request and steps frames
// until a callback arrives. Begin() alone leaves the request open for tests that cancel it or
// quit.
class GameRemoteServiceTest : public axe_test::FrameworkHostTest {
protected:
    // Call once, before the first request. Both files must be written before StartFramework(),
    // which reads them. The timeout is in seconds.
    void StartService(const std::string& url, int logLevel = 0, float timeout = 5) {
        platform::JsonValue asset{{"type", "Quorvel.RemoteService.DataService"}, {"ServiceUrl", url}, {"TimeoutSeconds", timeout}};
        WriteAsset("Service", asset.dump());
        // With the default level this writes "FrameworkLogLevel": 0, "CoreData": ["Service"],
        // where "Service" is the name of the asset written above.
        WriteStartup(R"("FrameworkLogLevel": )" + std::to_string(logLevel) + R"(, "CoreData": ["Service"])");
        StartFramework();
        service = Game::Get<GameRemoteService>();
        ASSERT_TRUE(service);
    }

    template <class T>
    std::shared_ptr<Outcome<T>> Begin(const RequestData& data = {}) {
        // Shared with both callbacks, which capture it by value, because they run in later frames
        // and may outlive the scope that began the request.
        auto out = std::make_shared<Outcome<T>>();
        service->Request<T>(
            data,
            [out](T payload) {
                ++out->answers;
                out->payload = std::move(payload);
            },
            [out](std::string error) {
                ++out->errors;
                out->error = std::move(error);
            });
        // Callers may rely on not being called back before Request() returns, even for failures
        // known at once such as a missing address.
        EXPECT_EQ(out->calls(), 0) << "called back inside Request";
        return out;
    }
    // Frames (with the network given real time) until a callback; then one more frame, in
    // which a second callback would show.
    template <class T>
    void Wait(const Outcome<T>& out) {
        // Gives up without a failure of its own after 3000 frames; the test then notices from its
        // counts, which are still zero.
        for (int i = 0; i < 3000 && out.calls() == 0; ++i) {
            Step();
            std::this_thread::sleep_for(1ms);
        }
        Step();
    }
    template <class T>
    Outcome<T> Run(const RequestData& data = {}) {
        auto out = Begin<T>(data);
        Wait(*out);
        return *out;
    }

    HttpTestServer server;
    // A second owner of the service beside the framework. A test that ends the application must
    // release it first.
    std::shared_ptr<GameRemoteService> service;
};

TEST_F(GameRemoteServiceTest, PostsTheFieldsAsAFormAndDecodesTheTypedPayload) {
    server.Answer("/service.php", 200, R"({"error": "", "code": 0, "data": {"gold": 5, "name": "Axe", "packs": [1, 3]}})",
                  "application/json");
    StartService(server.Url("/service.php"));
    // One value of each supported kind in this list: text, integer, float, boolean and null.
    auto out = Run<Shop::Prices>({{"user", "bob"}, {"score", 42}, {"rate", 0.5f}, {"vip", true}, {"note", nullptr}});

    EXPECT_EQ(out.answers, 1);
    EXPECT_EQ(out.errors, 0);
    EXPECT_EQ(out.payload.gold, 5);
    EXPECT_EQ(out.payload.name, "Axe");
    EXPECT_EQ(out.payload.packs, (std::vector<int>{1, 3}));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // The fields keep the order in which they were given. The boolean is written as a word, and
    // null becomes an empty value rather than being left out.
    EXPECT_EQ(requests[0].body, "user=bob&score=42&rate=0.5&vip=true&note=");
    EXPECT_TRUE(log->Lines(LogChannel::Error).empty());
}

TEST_F(GameRemoteServiceTest, AnswersOfOtherShapesDecodeIntoTheirTypes) {
    // The "error" field may be absent, as here, or null, as in the next answer: code 0 decides
    // that the request succeeded.
    server.Answer("/list", 200, R"({"code": 0, "data": [4, 5, 6]})");
    server.Answer("/text", 200, R"({"code": 0, "error": null, "data": "welcome"})");
    // An empty object counts as success without a code, and white space around it is ignored. An
    // object that has fields but no code is an error, as the next test shows.
    server.Answer("/empty", 200, " {}\n");
    server.Answer("/nodata", 200, R"({"code": 0})");
    StartService(server.Url("/list"));
    EXPECT_EQ(Run<std::vector<int>>().payload, (std::vector<int>{4, 5, 6}));

    // The address is read per request from the registered settings.
    auto settings = Game::Get<Quorvel::RemoteService::DataService>();
    // Changing the registered settings redirects the next request, so one running framework can
    // serve several addresses.
    settings->ServiceUrl = server.Url("/text");
    EXPECT_EQ(Run<std::string>().payload, "welcome");
    for (const char* path : {"/empty", "/nodata"}) {
        SCOPED_TRACE(path);
        settings->ServiceUrl = server.Url(path);
        auto out = Run<Shop::Prices>();
        EXPECT_EQ(out.answers, 1);
        EXPECT_EQ(out.payload.gold, 0);
        EXPECT_TRUE(out.payload.name.empty());
    }
    EXPECT_TRUE(log->Lines(LogChannel::Error).empty());
}

TEST_F(GameRemoteServiceTest, EveryFailureReachesTheErrorCallbackWithOneLogLine) {
    // These texts, with their spelling, are matched against the log. A change of wording in the
    // service has to be made here too.
    axe_test::ExpectError("Responce error");
    axe_test::ExpectError("Error json decode data");
    axe_test::ExpectError("parse error");
    axe_test::ExpectError("the answer is not an object");
    axe_test::ExpectError("the answer has no 'code'");
    axe_test::ExpectError("'code' is 7");
    axe_test::ExpectError("'error' is not a string");
    axe_test::ExpectError("'data' expects an object");
    axe_test::ExpectError("Server return error");
    axe_test::ExpectError("Server return is NULL");
    struct Case {
        const char* what;
        int status;
        std::string body;
        std::string error;    // given to the caller
        std::string logLine;  // the start of an error line
    };
    // What the caller gets depends on how far the answer came. Code 1 passes on the server's own
    // text, "banned". A body that cannot be decoded gives an empty string, and the details go to
    // the log. An HTTP failure with a body gives the status line, and no usable body gives
    // "Respounce is null". The huge answer is one byte over the limit, so it counts as no body
    // although its status is 200.
    const std::vector<Case> cases = {
        {"server error code", 200, R"({"error": "banned", "code": 1, "data": null})", "banned", "Responce error: banned"},
        {"not JSON", 200, "<html>Bad gateway</html>", "", "Error json decode data; Server return text: <html>Bad gateway</html>"},
        {"long page", 200, std::string(100000, 'x'), "", "Error json decode data; Server return text: xxxxxxxx"},
        {"not an object", 200, "[1, 2]", "", "Error json decode data; Server return text: [1, 2]"},
        {"no code", 200, R"({"error": "", "data": {}})", "", "Error json decode data"},
        {"unknown code", 200, R"({"code": 7})", "", "Error json decode data"},
        {"error not text", 200, R"({"code": 1, "error": 5})", "", "Error json decode data"},
        {"payload of another kind", 200, R"({"code": 0, "data": "gold"})", "", "Error json decode data"},
        {"HTTP error with a page", 500, "boom", "HTTP/1.1 500 Internal Server Error",
         "Server return error: HTTP/1.1 500 Internal Server Error"},
        {"HTTP error without a page", 503, "", "Respounce is null", "Server return is NULL; Server return error: HTTP/1.1 503"},
        {"huge answer", 200, std::string(platform::WebRequest::kMaxBodyBytes + 1, ' '), "Respounce is null",
         "Server return is NULL; Server return error: response larger than"},
    };
    StartService(server.Url("/"));
    auto settings = Game::Get<Quorvel::RemoteService::DataService>();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A path of its own per case, so an answer set for one case cannot be served to another.
        const std::string path = "/case" + std::to_string(n++);
        server.Answer(path, c.status, c.body);
        settings->ServiceUrl = server.Url(path);
        // Cleared per case, because the first error line is the one compared below.
        log->Clear();
        auto out = Run<Shop::Prices>();
        EXPECT_EQ(out.answers, 0);
        EXPECT_EQ(out.errors, 1);
        EXPECT_EQ(out.error, c.error);
        auto errors = log->Lines(LogChannel::Error);
        ASSERT_FALSE(errors.empty());
        // rfind with position 0 can match at the start only, so this asks whether the line begins
        // with the expected text.
        EXPECT_EQ(errors[0].rfind(c.logLine, 0), 0u) << errors[0].substr(0, 200);
        // The "long page" body has 100000 characters, so the limit holds only if the logged text
        // is cut.
        EXPECT_LT(errors[0].size(), 4000u);  // a huge page is not copied into the log
    }
}

TEST_F(GameRemoteServiceTest, UnreachableSilentOrUnsetServersFailWithoutHanging) {
    axe_test::ExpectError("Server return is NULL");
    axe_test::ExpectError("no service address set");
    // Nothing listens on this port, so the connection fails. The short timeout of 0.3 s is meant
    // for the silent server below, since later steps change the address but not the timeout.
    StartService("http://127.0.0.1:" + std::to_string(HttpTestServer::UnusedPort()) + "/service.php", 0, 0.3f);
    auto refused = Run<Shop::Prices>();
    EXPECT_EQ(refused.errors, 1);
    EXPECT_EQ(refused.error, "Respounce is null");
    EXPECT_TRUE(log->Contains(LogChannel::Error, "Server return is NULL; Server return error: "));

    server.NeverAnswer("/silent");
    auto settings = Game::Get<Quorvel::RemoteService::DataService>();
    settings->ServiceUrl = server.Url("/silent");
    auto silent = Run<Shop::Prices>();
    EXPECT_EQ(silent.errors, 1);
    EXPECT_EQ(silent.error, "Respounce is null");
    // The caller gets the same text as for a refused connection; the log alone tells that this one
    // was a timeout.
    EXPECT_TRUE(log->Contains(LogChannel::Error, "Timeout"));

    // No address set: nothing is sent, and the caller still hears of it on a later frame.
    settings->ServiceUrl.clear();
    // Counted before the call, as the server already holds the request of the silent case.
    const auto sent = server.Requests().size();
    auto unset = Run<Shop::Prices>();
    EXPECT_EQ(unset.errors, 1);
    EXPECT_EQ(unset.error, "No service address");
    EXPECT_EQ(server.Requests().size(), sent);
    EXPECT_TRUE(log->Contains(LogChannel::Error, "no service address set"));
}

TEST_F(GameRemoteServiceTest, CancelAllRequestsCallsNothingAndStopsTheTransfers) {
    server.NeverAnswer("/silent");
    StartService(server.Url("/silent"));
    // Two requests with different payload types are open at once, to show that cancelling does not
    // depend on the type.
    auto first = Begin<Shop::Prices>();
    auto second = Begin<std::string>();
    EXPECT_EQ(service->PendingRequests(), 2);
    // Waits until the server holds both requests, so the cancel meets transfers under way rather
    // than ones not yet sent.
    for (int i = 0; i < 200 && server.Held() < 2; ++i) {
        Step();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(server.Held(), 2);

    service->CancelAllRequests();
    // Some more frames, in which a callback that was already queued would show.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(first->calls(), 0);
    EXPECT_EQ(second->calls(), 0);
    EXPECT_EQ(service->PendingRequests(), 0);
    EXPECT_EQ(platform::WebRequest::ActiveCount(), 0);

    // The service takes requests again afterwards.
    server.Answer("/ok", 200, R"({"code": 0, "data": "again"})");
    // The same service object is used, now pointed at an address that answers.
    Game::Get<Quorvel::RemoteService::DataService>()->ServiceUrl = server.Url("/ok");
    EXPECT_EQ(Run<std::string>().payload, "again");
}

// Ends the application while a transfer is open. Neither callback may run, since the objects they
// would work on could be gone by then.
TEST_F(GameRemoteServiceTest, ARequestInFlightAtQuitEndsQuietlyWithTheApplication) {
    server.NeverAnswer("/silent");
    StartService(server.Url("/silent"));
    auto out = Begin<Shop::Prices>();
    for (int i = 0; i < 200 && server.Held() < 1; ++i) {
        Step();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(server.Held(), 1);
    // The fixture's own reference goes first. If it stayed, the service would live on after the
    // host and the test would not show how it ends.
    service.reset();
    host.reset();
    // Still readable after the host is gone, because the test shares ownership of the outcome with
    // the callbacks.
    EXPECT_EQ(out->calls(), 0);
    EXPECT_EQ(platform::WebRequest::ActiveCount(), 0);
}

TEST_F(GameRemoteServiceTest, DebugLevelLogsTheRequestItsAddressAndTheAnswer) {
    server.Answer("/service.php", 200, R"({"code": 0, "data": "hi"})");
    // Level 3 turns on the debug lines; the other tests run with 0, the default of StartService().
    StartService(server.Url("/service.php"), 3);
    Run<std::string>({{"user", "bob"}, {"level", 3}});
    // The logged request has one field per line, unlike the body sent, where the fields are joined
    // with "&".
    EXPECT_EQ(log->Count(LogChannel::Info, "Request:\nuser=bob\nlevel=3\n"), 1);
    EXPECT_EQ(log->Count(LogChannel::Info, "Get: " + server.Url("/service.php")), 1);
    // The trailing space belongs to the logged line, and the answer is logged as received, before
    // decoding.
    EXPECT_EQ(log->Count(LogChannel::Info, R"(Server return text {"code": 0, "data": "hi"} )"), 1);
}

// Needs no fixture, since Md5Sum is static and works without a running framework. The test
// captures the log itself.
TEST(GameRemoteServiceMd5, SumsMatchTheReferenceDigestsAndAreLogged) {
    axe_test::ExpectError("Create request hash");
    struct Case {
        std::string text, digest;
    };
    // MD5 works on blocks of 64 bytes and adds at least one padding byte and an 8-byte length. 55
    // + 1 + 8 = 64 still fills one block, while 56 gives 65 and needs another. Lengths 63, 64 and
    // 65 cover the step to a second block of text.
    const std::vector<Case> cases = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},  // padding fits in the block
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},  // padding needs a second block
        {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
        {"Größe ✓", "2e20c1385c8e417a0e0c5d1bff2d9a69"},  // UTF-8 bytes
    };
    platform::LogCapture log;
    for (const Case& c : cases) {
        EXPECT_EQ(GameRemoteService::Md5Sum(c.text), c.digest) << c.text;
        // The log is not cleared between cases; the count stays at one because the digests differ.
        EXPECT_EQ(log.Count(LogChannel::Error, "Create request hash: " + c.digest), 1);
    }
}

}  // namespace
