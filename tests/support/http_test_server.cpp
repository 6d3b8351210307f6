/*
 * Runs an httplib server on a loopback port and answers GET and POST requests from a table of
 * routes that tests may change while it runs. One handler serves both methods: under the mutex it
 * records the request, copies the matching route and, if the route says so, waits; the reply is
 * then built without the lock. Recorded requests, routes and the counters that end a wait share
 * that mutex. The constructor binds before starting the listening thread, and the destructor frees
 * waiting handlers before it stops and joins that thread.
 */
#include "tests/support/http_test_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <stdexcept>

namespace test_support {

// A throwaway key and a certificate for 127.0.0.1 signed by that same key.
struct HttpTestServer::Credentials {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;

    Credentials() {
        key = EVP_EC_gen("P-256");
        certificate = X509_new();
        if (key == nullptr || certificate == nullptr) throw std::runtime_error("HttpTestServer: no TLS key");
        // The version field counts from zero, so 2 means X.509 v3.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Validity runs from a minute ago to an hour ahead, so a certificate made this second is
        // already valid.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                                   -1, -1, 0);
        // Issuer equals subject, which together with signing by its own key makes the certificate
        // self-signed.
        X509_set_issuer_name(certificate, name);
        if (X509_sign(certificate, key, EVP_sha256()) == 0) throw std::runtime_error("HttpTestServer: cannot sign");
    }
    ~Credentials() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
    Credentials(const Credentials&) = delete;
    Credentials& operator=(const Credentials&) = delete;
};

HttpTestServer::HttpTestServer(Scheme scheme) : _scheme(scheme) {
    if (scheme == Scheme::HttpsSelfSigned) {
        _credentials = std::make_unique<Credentials>();
        _server = std::make_unique<httplib::SSLServer>(_credentials->certificate, _credentials->key);
    } else {
        _server = std::make_unique<httplib::Server>();
    }
    if (!_server->is_valid()) throw std::runtime_error("HttpTestServer: server not usable");
    // One request per connection, so stopping never waits on an idle keep-alive connection.
    _server->set_keep_alive_max_count(1);

    // Runs on httplib's threads, possibly several at once, so shared members are touched only
    // inside the locked block.
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        HttpTestRoute route;
        bool known = false;
        {
            std::unique_lock lock(_mutex);
            HttpTestRequest seen{req.method, req.path, {}, req.body, req.get_header_value("Content-Type")};
            for (const auto& [key, value] : req.params) {
                // Joins decoded parameters, so names a and b with values 1 and 2 give "a=1&b=2";
                // no parameters leave it empty.
                if (!seen.query.empty()) seen.query += '&';
                seen.query += key + "=" + value;
            }
            // Recorded before any wait, so Hits and Requests already count a request that is still
            // held.
            _requests.push_back(std::move(seen));
            auto it = _routes.find(req.path);
            if (it != _routes.end()) {
                // A copy, so a later Route call cannot change the reply to a request already being
                // handled.
                route = it->second;
                known = true;
            }
            // Remembers the release count on arrival. A request that arrives at count 2 wakes when
            // ReleaseHeld makes it 3, while one arriving after that starts from 3 and waits for
            // the next release.
            const int releases = _releases;
            auto released = [this, releases] { return _releasing || _releases != releases; };
            if (known && route.neverAnswer) {
                ++_held;
                // Waiting gives up the mutex, so other requests and the test's own calls go on
                // meanwhile.
                _released.wait(lock, released);
                --_held;
                res.status = 503;
                return;
            }
            if (known && route.delay.count() > 0) {
                ++_held;
                // Ends on the delay or on a release, whichever is first, then falls through to the
                // route's normal answer, unlike the 503 above.
                _released.wait_for(lock, route.delay, released);
                --_held;
            }
        }
        if (!known) {
            res.status = 404;
            res.set_content("not found", "text/plain");
        } else if (!route.redirectTo.empty()) {
            res.set_redirect(route.redirectTo, route.status);
        } else {
            res.status = route.status;
            res.set_content(route.body, route.contentType.c_str());
        }
    };
    _server->Get(".*", handle);
    _server->Post(".*", handle);

    // Binding here, before the thread starts, makes the port known to Url and reports a failed
    // bind to the caller.
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("HttpTestServer: cannot bind a loopback port");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // Polls in 1 ms naps, for roughly two seconds at most, until the listening thread is up.
    for (int i = 0; i < 2000 && !_server->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

HttpTestServer::~HttpTestServer() {
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex so a handler about to wait cannot miss it; it also keeps later
        // requests from being held. Without it a never-answering handler would block the join.
        _releasing = true;
    }
    _released.notify_all();
    _server->stop();
    if (_thread.joinable()) _thread.join();
}

void HttpTestServer::Route(const std::string& path, HttpTestRoute route) {
    std::lock_guard lock(_mutex);
    // A redirect left at the default 200 becomes 302, while an explicit status such as 301 is
    // kept.
    if (!route.redirectTo.empty() && route.status == 200) route.status = 302;
    _routes[path] = std::move(route);
}

void HttpTestServer::Answer(const std::string& path, int status, std::string body, std::string contentType) {
    HttpTestRoute route;
    route.status = status;
    route.body = std::move(body);
    route.contentType = std::move(contentType);
    Route(path, std::move(route));
}

void HttpTestServer::Redirect(const std::string& path, std::string location, int status) {
    HttpTestRoute route;
    route.status = status;
    route.redirectTo = std::move(location);
    Route(path, std::move(route));
}

void HttpTestServer::NeverAnswer(const std::string& path) {
    HttpTestRoute route;
    route.neverAnswer = true;
    Route(path, std::move(route));
}

std::string HttpTestServer::Url(const std::string& path) const {
    const char* scheme = _scheme == Scheme::HttpsSelfSigned ? "https" : "http";
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(_port) + path;
}

std::vector<HttpTestRequest> HttpTestServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

int HttpTestServer::Hits(const std::string& path) const {
    std::lock_guard lock(_mutex);
    int hits = 0;
    for (const auto& r : _requests) hits += r.path == path ? 1 : 0;
    return hits;
}

int HttpTestServer::Held() const {
    std::lock_guard lock(_mutex);
    return _held;
}

void HttpTestServer::ReleaseHeld() {
    {
        std::lock_guard lock(_mutex);
        // Wakes only requests already waiting; the routes stay as they are, so the next request to
        // the same path is held again.
        ++_releases;
    }
    _released.notify_all();
}

int HttpTestServer::UnusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname then reads back; the result
    // stays 0 if either call fails.
    addr.sin_port = 0;
    socklen_t length = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0) {
        port = ntohs(addr.sin_port);
    }
    ::close(fd);  // bound but never listening, and now closed: connecting is refused
    return port;
}

}  // namespace test_support
