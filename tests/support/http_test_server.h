#pragma once
// A real HTTP server on the loopback address for tests of anything that makes web requests.
// It runs on its own thread from construction to destruction; routes can change at any time.

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace test_support {

/// How the server answers one path.
struct HttpTestRoute {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::string redirectTo;    // when set, answers with `status` (302 unless set) and this Location
    bool neverAnswer = false;  // holds the request open until the server shuts down
    std::chrono::milliseconds delay{0};  // answers this much later (at once when the server shuts down)
};

/// A request the server received.
struct HttpTestRequest {
    std::string method;
    std::string path;
    std::string query;  // decoded parameters as "k=v&k2=v2", sorted by name
    std::string body;
    std::string contentType;
};

class HttpTestServer {
public:
    enum class Scheme { Http, HttpsSelfSigned };

    /// Starts listening on 127.0.0.1 on a free port; ready for requests when constructed.
    /// HttpsSelfSigned serves TLS with a certificate made on the spot that no client trusts.
    explicit HttpTestServer(Scheme scheme = Scheme::Http);
    /// Releases requests held by never-answering routes, stops and joins the server thread.
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    /// Sets the answer for an exact path ("/sheet.csv"); unknown paths answer 404.
    void Route(const std::string& path, HttpTestRoute route);
    void Answer(const std::string& path, int status, std::string body, std::string contentType = "text/plain");
    void Redirect(const std::string& path, std::string location, int status = 302);
    void NeverAnswer(const std::string& path);

    int port() const { return _port; }
    /// "http://127.0.0.1:<port><path>" ("https://" for a TLS server).
    std::string Url(const std::string& path) const;
    /// Every request received so far, in arrival order.
    std::vector<HttpTestRequest> Requests() const;
    /// How many requests arrived for the path.
    int Hits(const std::string& path) const;
    /// Requests now held open by never-answering or delayed routes.
    int Held() const;
    /// Ends the wait of every request held now: a delayed route answers at once, a
    /// never-answering one with 503. A test drives "the answer comes late" this way without
    /// waiting out the delay.
    void ReleaseHeld();

    /// A loopback port that nothing listens on at the time of the call (a refused connection).
    static int UnusedPort();

private:
    struct Credentials;
    std::unique_ptr<Credentials> _credentials;  // outlives _server, which uses it
    std::unique_ptr<httplib::Server> _server;
    Scheme _scheme;
    std::thread _thread;
    int _port = 0;

    mutable std::mutex _mutex;
    std::condition_variable _released;
    bool _releasing = false;
    int _releases = 0;  // ReleaseHeld calls: a held request waits for the count to move
    int _held = 0;
    std::map<std::string, HttpTestRoute> _routes;
    std::vector<HttpTestRequest> _requests;
};

}  // namespace test_support
