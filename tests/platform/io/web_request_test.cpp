/*
 * Runs WebRequest against a loopback server: a test sets answers by path, starts a request, steps
 * frames until it is done and then checks result, status, body and error text. Requests advance
 * through AsyncOperation::StepAll, so a test that stops stepping sees no completion. The list of
 * active requests is static and shared between tests, which is why the fixture aborts leftovers
 * while its server still exists. The cases cover redirects, HTTP and connection failures,
 * timeouts, TLS, aborting, refused URLs, form posts and requests started from a callback.
 */
#include "platform/io/web_request.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/app/debug.h"
#include "tests/support/http_test_server.h"
#include "tests/support/log_expectations.h"

namespace platform {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the enum's namespace,
// outside the unnamed one. Failed comparisons then print a name instead of a number.
void PrintTo(WebRequestResult result, std::ostream* os) {
    // Indexed by the enumerator's value without a range check, so the order must match the enum
    // and a new enumerator needs an entry here.
    constexpr const char* kNames[] = {"InProgress", "Success", "ConnectionError", "ProtocolError"};
    *os << kNames[static_cast<int>(result)];
}

namespace {

using namespace std::chrono_literals;
using test_support::HttpTestServer;

// Frames of a host that pumps async operations; the sleep lets the loopback server answer.
// The frame cap only stops a broken request from hanging the suite.
bool RunUntilDone(const std::shared_ptr<WebRequest>& request, int maxFrames = 3000) {
    // The default cap allows at least 6 seconds, 3000 frames of 2 ms. A request that is already
    // done takes no step.
    for (int frame = 0; frame < maxFrames && !request->isDone(); ++frame) {
        AsyncOperation::StepAll();
        std::this_thread::sleep_for(2ms);
    }
    return request->isDone();
}

class WebRequestTest : public testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the server outlives requests a test left
    // open, such as those to paths that do not answer.
    void TearDown() override {
        WebRequest::AbortAll();
        AsyncOperation::StepAll();
    }
    HttpTestServer server;
};

TEST_F(WebRequestTest, GetCollectsBodyStatusAndContentType) {
    server.Answer("/sheet.csv", 200, "key,value\nHomeHP,500\n", "text/csv");
    auto request = WebRequest::Get(server.Url("/sheet.csv"));
    // A counter rather than a flag, so that a second completion would be noticed.
    int completions = 0;
    request->OnCompleted([&](AsyncOperation&) { ++completions; });
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::InProgress);

    ASSERT_TRUE(RunUntilDone(request));
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "key,value\nHomeHP,500\n");
    EXPECT_EQ(request->contentType(), "text/csv");
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(WebRequest::ActiveCount(), 0);
}

// The result follows the HTTP exchange, not the kind of content, so a caller expecting CSV has to
// look at the content type. That string keeps its parameters, here the charset, so comparing it
// with plain "text/html" would fail.
TEST_F(WebRequestTest, HtmlPageIsASuccessTheCallerCanRecognise) {
    // What a sheet that is not published answers: a sign-in page, not CSV.
    server.Answer("/sheet", 200, "<!DOCTYPE html><html><body>Sign in</body></html>", "text/html; charset=utf-8");
    auto request = WebRequest::Get(server.Url("/sheet"));
    ASSERT_TRUE(RunUntilDone(request));
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->contentType(), "text/html; charset=utf-8");
}

TEST_F(WebRequestTest, Redirects) {
    server.Answer("/export", 200, "moved,here", "text/csv");
    server.Redirect("/published", "/export", 307);
    // This hop gives an absolute URL and the next one a bare path, so one chain covers both forms
    // of redirect target.
    server.Redirect("/hop1", server.Url("/hop2"));
    server.Redirect("/hop2", "/export", 301);
    server.Redirect("/loop", "/loop");
    // The scheme rule has to hold for redirect targets as well as for the first URL, or a server
    // could steer a request to a local file.
    server.Redirect("/to-file", "file:///etc/passwd");
    server.Redirect("/to-ftp", "ftp://127.0.0.1:" + std::to_string(HttpTestServer::UnusedPort()) + "/x");

    struct Case {
        const char* path;
        WebRequestResult result;
        const char* text;
        // A fragment of the expected error text.
        const char* why;
    };
    const Case cases[] = {
        {"/published", WebRequestResult::Success, "moved,here", ""},
        {"/hop1", WebRequestResult::Success, "moved,here", ""},
        {"/loop", WebRequestResult::ConnectionError, "", "redirects"},
        {"/to-file", WebRequestResult::ConnectionError, "", "Unsupported protocol"},
        {"/to-ftp", WebRequestResult::ConnectionError, "", "Unsupported protocol"},
    };
    for (const Case& c : cases) {
        auto request = WebRequest::Get(server.Url(c.path));
        ASSERT_TRUE(RunUntilDone(request)) << c.path;
        EXPECT_EQ(request->result(), c.result) << c.path << ": " << request->error();
        EXPECT_EQ(request->text(), c.text) << c.path;
        EXPECT_NE(request->error().find(c.why), std::string::npos) << c.path << ": " << request->error();
        // Success needs the exact comparison, because the fragment search above tolerates extra
        // text.
        if (c.result == WebRequestResult::Success) {
            EXPECT_EQ(request->error(), "");
        }
    }
    // The first request plus at most kMaxRedirects followed ones.
    EXPECT_LE(server.Hits("/loop"), WebRequest::kMaxRedirects + 1);
}

// An error status still delivers the body; the error text is the status line. Both requests are
// open together, so stepping for the first also advances the second.
TEST_F(WebRequestTest, HttpErrorIsAProtocolErrorWithStatusLineAndBody) {
    server.Answer("/broken", 500, "boom");
    server.Answer("/gone", 404, "");
    auto broken = WebRequest::Get(server.Url("/broken"));
    auto gone = WebRequest::Get(server.Url("/gone"));
    ASSERT_TRUE(RunUntilDone(broken));
    ASSERT_TRUE(RunUntilDone(gone));
    EXPECT_EQ(broken->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(broken->responseCode(), 500);
    EXPECT_EQ(broken->error(), "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(broken->text(), "boom");
    EXPECT_EQ(gone->result(), WebRequestResult::ProtocolError);
    EXPECT_EQ(gone->responseCode(), 404);
}

TEST_F(WebRequestTest, RefusedConnectionIsAConnectionError) {
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(HttpTestServer::UnusedPort()) + "/x");
    ASSERT_TRUE(RunUntilDone(request));
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    // No HTTP response arrived, so there is no status to report.
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_NE(request->error().find("connect"), std::string::npos) << request->error();
}

TEST_F(WebRequestTest, SilentServerNeitherBlocksAFrameNorHangsTheRequest) {
    server.NeverAnswer("/silent");
    auto request = WebRequest::Get(server.Url("/silent"));
    // Set after Get has returned, so the limit can still be changed on a started request. It
    // leaves the connect timeout at its default.
    request->SetTimeout(300ms);
    EXPECT_EQ(request->timeout(), 300ms);
    EXPECT_EQ(request->connectTimeout(), WebRequest::kDefaultConnectTimeout);

    // A pump that waited on the network would come back with the request timed out.
    AsyncOperation::StepAll();
    EXPECT_FALSE(request->isDone());

    ASSERT_TRUE(RunUntilDone(request));
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_NE(request->error().find("Timeout"), std::string::npos) << request->error();
    // A timed-out request is not sent a second time.
    EXPECT_EQ(server.Hits("/silent"), 1);
}

// Stands outside the fixture with an HTTPS server of its own, so no teardown aborts the request;
// it has to finish here.
TEST(WebRequestTls, UntrustedCertificateIsRefusedBeforeAnythingIsSent) {
    HttpTestServer tls(HttpTestServer::Scheme::HttpsSelfSigned);
    tls.Answer("/sheet.csv", 200, "HomeHP,1");
    auto request = WebRequest::Get(tls.Url("/sheet.csv"));
    ASSERT_TRUE(RunUntilDone(request));
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
    EXPECT_EQ(request->text(), "");
    // The path travels after the TLS handshake, so zero hits shows that the client gave up before
    // sending the request.
    EXPECT_EQ(tls.Hits("/sheet.csv"), 0);
}

TEST_F(WebRequestTest, AbortCompletesAtOnceAsConnectionError) {
    server.NeverAnswer("/silent");
    auto request = WebRequest::Get(server.Url("/silent"));
    bool completed = false;
    request->OnCompleted([&](AsyncOperation&) { completed = true; });
    // Waits until the server holds the request, so that the abort meets one truly in flight and
    // not one still to be sent.
    for (int frame = 0; frame < 1000 && server.Held() == 0; ++frame) {
        AsyncOperation::StepAll();
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_EQ(server.Held(), 1);

    // The callback runs inside this call: completed is checked next with no step in between.
    request->Abort();
    EXPECT_TRUE(completed);
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_EQ(WebRequest::ActiveCount(), 0);
    request->Abort();  // no second completion, no crash
    AsyncOperation::StepAll();
}

// A refused URL still yields a request object, already complete and failed, so callers handle it
// like any other failure and need no null check.
TEST_F(WebRequestTest, OnlyHttpAndHttpsAreEverRequested) {
    axe_test::ExpectWarning("WebRequest: refused GET");
    // Several entries carry the test server's own port, so a request that did go out would reach
    // it and be seen at the end.
    const std::string refused[] = {
        "file:///etc/passwd",
        "ftp://127.0.0.1:" + std::to_string(server.port()) + "/x",
        "gopher://127.0.0.1:" + std::to_string(server.port()) + "/",
        "127.0.0.1:" + std::to_string(server.port()) + "/no-scheme",
        "not a url",
        "",
    };
    for (const std::string& url : refused) {
        // A new capture for each URL, so a warning from an earlier one cannot satisfy the check.
        LogCapture log;
        auto request = WebRequest::Get(url);
        EXPECT_TRUE(request->isDone()) << url;
        EXPECT_EQ(request->result(), WebRequestResult::ConnectionError) << url;
        EXPECT_NE(request->error(), "") << url;
        EXPECT_TRUE(log.Contains(LogChannel::Warning, "WebRequest: refused")) << url;
    }
    EXPECT_EQ(WebRequest::ActiveCount(), 0);
    // Gives a request that was queued in spite of the refusal some frames to go out before the
    // server's list is checked.
    for (int frame = 0; frame < 20; ++frame) AsyncOperation::StepAll();
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WebRequestTest, PostSendsFieldsFormEncoded) {
    server.Answer("/api", 200, "{\"result\":0}", "application/json");
    auto request = WebRequest::Post(server.Url("/api"), {{"name", "Axe Defence"}, {"sum", "1+1=2&3"}, {"city", "Zürich"}});
    ASSERT_TRUE(RunUntilDone(request));
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->text(), "{\"result\":0}");

    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].contentType, "application/x-www-form-urlencoded");
    // Fields keep the order given. A space becomes "+", so a real plus must be %2B; "=" and "&"
    // become %3D and %26, or they would split the field. The ü is encoded as its two UTF-8 bytes,
    // C3 and BC.
    EXPECT_EQ(received[0].body, "name=Axe+Defence&sum=1%2B1%3D2%263&city=Z%C3%BCrich");
    // The server's decoded view, ordered by key, which puts city first. It shows that the encoding
    // can be undone without loss.
    EXPECT_EQ(received[0].query, "city=Zürich&name=Axe Defence&sum=1+1=2&3");
}

TEST_F(WebRequestTest, RequestsRunSideBySideAndFinishWithoutTheCallerHoldingThem) {
    server.Answer("/a", 200, "A");
    server.Answer("/b", 500, "B");
    server.NeverAnswer("/slow");
    std::vector<std::string> finished;
    for (const char* path : {"/a", "/b", "/a"}) {
        // The returned pointer is dropped at the end of this statement, so the running request
        // must be kept alive elsewhere until it completes. The path is captured by value because
        // the loop variable is gone by then; finished outlives the loop and can be a reference.
        // The cast holds because op is the WebRequest the callback was added to.
        WebRequest::Get(server.Url(path))->OnCompleted([&finished, path](AsyncOperation& op) {
            finished.push_back(std::string(path) + ":" + static_cast<WebRequest&>(op).text());
        });
    }
    auto slow = WebRequest::Get(server.Url("/slow"));
    // Three from the loop plus the slow one.
    EXPECT_EQ(WebRequest::ActiveCount(), 4);
    for (int frame = 0; frame < 3000 && finished.size() < 3; ++frame) {
        AsyncOperation::StepAll();
        std::this_thread::sleep_for(2ms);
    }
    // Requests may finish in any order, so the list is sorted before comparing.
    std::sort(finished.begin(), finished.end());
    EXPECT_EQ(finished, (std::vector<std::string>{"/a:A", "/a:A", "/b:B"}));
    // A request that gets no answer does not hold up the others; teardown aborts it.
    EXPECT_FALSE(slow->isDone());
    EXPECT_EQ(WebRequest::ActiveCount(), 1);
}

// The callback adds a new operation while StepAll is still working through the current ones, which
// must not upset the stepping.
TEST_F(WebRequestTest, CompletionMayStartTheNextRequest) {
    server.Answer("/first", 200, "1");
    server.Answer("/second", 200, "2");
    std::shared_ptr<WebRequest> second;
    auto first = WebRequest::Get(server.Url("/first"));
    first->OnCompleted([&](AsyncOperation&) { second = WebRequest::Get(server.Url("/second")); });
    ASSERT_TRUE(RunUntilDone(first));
    // The callback has run by the time the first request reports done, so second is set without
    // another step.
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(RunUntilDone(second));
    EXPECT_EQ(second->text(), "2");
}

}  // namespace
}  // namespace platform
