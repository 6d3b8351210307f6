#pragma once
// HTTP GET and form POST that run over frames: every request shares one transfer engine, which the
// async-operation pump advances once a frame without waiting on the network.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/async_operation.h"

namespace platform {

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError };

/// Fields of a form POST, sent url-encoded in this order.
using WebForm = std::vector<std::pair<std::string, std::string>>;

class WebRequest : public AsyncOperation {
public:
    /// Time allowed to open the connection (TLS handshake included).
    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{10'000};
    /// Time allowed for the whole request, connect and redirects included: long enough for a
    /// sheet export on a slow phone line, short enough that a screen waiting on it goes on.
    static constexpr std::chrono::milliseconds kDefaultTimeout{30'000};
    /// Redirects followed before the request fails.
    static constexpr long kMaxRedirects = 8;
    /// A larger body fails the request rather than filling memory.
    static constexpr std::size_t kMaxBodyBytes = 32u << 20;

    /// A GET of url. The transfer starts at the next pump, so settings made before then apply.
    /// A url that is not http or https fails at once (already done when returned); nothing is sent.
    static std::shared_ptr<WebRequest> Get(std::string url);
    /// A POST of fields as application/x-www-form-urlencoded; otherwise as Get.
    static std::shared_ptr<WebRequest> Post(std::string url, const WebForm& fields);

    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    /// Applies only before the transfer has started (before the next pump); zero or less keeps the default.
    void SetConnectTimeout(std::chrono::milliseconds timeout);
    /// Applies only before the transfer has started; zero or less keeps the default.
    void SetTimeout(std::chrono::milliseconds timeout);
    /// Applies only before the transfer has started; a larger body fails the request. Zero or more
    /// than kMaxBodyBytes keeps kMaxBodyBytes.
    void SetMaxBodyBytes(std::size_t bytes);
    std::size_t maxBodyBytes() const { return _maxBodyBytes; }
    std::chrono::milliseconds connectTimeout() const { return _connectTimeout; }
    std::chrono::milliseconds timeout() const { return _timeout; }

    /// Stops the transfer; the request completes as a connection error "Request aborted". No-op once done.
    void Abort();

    const std::string& url() const { return _url; }
    /// "GET" or "POST".
    const std::string& method() const { return _method; }
    /// InProgress until done.
    WebRequestResult result() const { return _result; }
    /// Status of the last response (after redirects); 0 when no response arrived.
    long responseCode() const { return _responseCode; }
    /// Why the request failed; empty on success. An HTTP error gives its status line.
    const std::string& error() const { return _error; }
    /// The response body, kept for HTTP errors too; empty until done.
    const std::string& text() const { return _text; }
    /// The Content-Type of the last response; empty when it sent none.
    const std::string& contentType() const { return _contentType; }

    /// Requests begun and not yet done.
    static int ActiveCount();
    /// Aborts every request in flight (host shutdown, test teardown).
    static void AbortAll();

private:
    friend class WebRequestPump;

    WebRequest(std::string url, std::string method, std::string body);
    static std::shared_ptr<WebRequest> Make(std::string url, std::string method, std::string body);
    void Finish(WebRequestResult result, std::string error);

    std::string _url;
    std::string _method;
    std::string _body;
    std::chrono::milliseconds _connectTimeout = kDefaultConnectTimeout;
    std::chrono::milliseconds _timeout = kDefaultTimeout;
    std::size_t _maxBodyBytes = kMaxBodyBytes;
    WebRequestResult _result = WebRequestResult::InProgress;
    long _responseCode = 0;
    std::string _error;
    std::string _text;
    std::string _contentType;
    std::string _statusLine;
    bool _tooLarge = false;
    void* _transfer = nullptr;  // the engine's handle once started; freed through the engine
    std::string _errorBuffer;
};

}  // namespace platform
