/*
 * Runs HTTP GET and POST requests through a single libcurl multi handle, without blocking the
 * caller. A request with an acceptable URL is queued, and a hidden async operation then pumps the
 * engine step by step: start what is queued, let curl work, conclude what has ended, update
 * progress. Whichever way a request ends, it passes through WebRequest::Finish, which frees its
 * curl handle, stores the outcome and completes the operation. A handle must leave the multi
 * handle before Finish frees it, and settings must be made before the pump that starts the
 * request.
 */
#include "platform/io/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "platform/app/debug.h"

namespace platform {
namespace {

bool IsHttpUrl(const std::string& url, std::string& why) {
    CURLU* parsed = curl_url();
    if (parsed == nullptr) {
        why = "out of memory";
        return false;
    }
    bool ok = false;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        why = "malformed URL";
    } else {
        char* scheme = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme != nullptr) {
            std::string s = scheme;
            // The unsigned char parameter matters: tolower is undefined for negative char values.
            std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
            ok = s == "http" || s == "https";
            if (!ok) why = "unsupported URL scheme \"" + s + "\" (only http and https)";
        } else {
            why = "URL without a scheme";
        }
        curl_free(scheme);
    }
    curl_url_cleanup(parsed);
    return ok;
}

// Encodes byte by byte, so a UTF-8 character of several bytes becomes several escapes. In the
// default C locale "a b&é" turns into "a+b%26%C3%A9".
void AppendFormEncoded(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
}

}  // namespace

// The one transfer engine behind every request. Requests wait in _pending until the next pump so
// that settings made right after Get/Post still apply; a hidden async operation pumps once a frame.
class WebRequestPump {
public:
    static WebRequestPump& Instance() {
        static WebRequestPump* pump = new WebRequestPump();  // outlives every request, even at exit
        return *pump;
    }

    void Add(std::shared_ptr<WebRequest> request) {
        _pending.push_back(std::move(request));
        EnsurePumped();
    }

    int Count() const { return static_cast<int>(_pending.size() + _active.size()); }

    // Takes the request out of the engine; true when it was in it.
    bool Remove(WebRequest* request) {
        if (Take(_pending, request)) return true;
        // A pending request has no curl handle yet, so only an active one must be detached from
        // the multi handle. `owned` keeps the request alive while its handle is used.
        if (auto owned = Take(_active, request)) {
            curl_multi_remove_handle(_multi, static_cast<CURL*>(request->_easy));
            return true;
        }
        return false;
    }

    void AbortAll() {
        // Works on a copy because Abort removes requests from both lists. A request queued by a
        // completion callback during the loop is not in the copy and keeps running.
        std::vector<std::shared_ptr<WebRequest>> all = _pending;
        all.insert(all.end(), _active.begin(), _active.end());
        for (auto& request : all) request->Abort();
    }

    void Pump() {
        // Emptied first, so a request added by a callback while these are being started waits for
        // the next pump.
        auto starting = std::move(_pending);
        _pending.clear();
        for (auto& request : starting) Start(request);

        int running = 0;
        // Does the work that is possible now and returns without waiting for the network.
        curl_multi_perform(_multi, &running);

        // Collect first: completion callbacks may abort or start other requests.
        std::vector<std::pair<CURL*, CURLcode>> finished;
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(_multi, &queued)) {
            // Handle and code are copied out because a message does not survive
            // curl_multi_remove_handle.
            if (msg->msg == CURLMSG_DONE) finished.emplace_back(msg->easy_handle, msg->data.result);
        }
        for (const auto& [easy, code] : finished) {
            auto it = std::find_if(_active.begin(), _active.end(),
                                   [easy = easy](const auto& r) { return r->_easy == easy; });
            // A callback of an earlier transfer in this loop may have aborted this one; its handle
            // is then gone from `_active` and must not be touched.
            if (it == _active.end()) continue;
            std::shared_ptr<WebRequest> request = *it;
            _active.erase(it);
            // Detached before Conclude, whose call to Finish frees the handle.
            curl_multi_remove_handle(_multi, easy);
            Conclude(*request, code);
        }

        for (auto& request : _active) {
            curl_off_t length = -1;
            curl_off_t received = 0;
            CURL* easy = static_cast<CURL*>(request->_easy);
            curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
            // Without a known length the progress stays as it is. 500 of 1000 bytes gives 0.495;
            // the factor keeps a running transfer below 1 until it is concluded.
            if (length > 0) request->SetProgress(0.99f * static_cast<float>(received) / static_cast<float>(length));
        }
    }

private:
    class Operation : public AsyncOperation {
    public:
        void Step() override {
            auto& pump = WebRequestPump::Instance();
            pump.Pump();
            // Counted after pumping, so a request started by a completion callback keeps this
            // operation going.
            if (pump.Count() == 0) Complete();
        }
    };

    // Runs once, on the first use of Instance; curl's global setup has to precede the multi
    // handle.
    WebRequestPump() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
    }

    // Keeps one live operation at a time. If the operation list dropped the old one, the weak
    // pointer has expired, and the next Add starts a fresh one that also serves the requests still
    // held here.
    void EnsurePumped() {
        auto op = _operation.lock();  // the engine's list owns it; gone after it completes or is cleared
        if (op && !op->isDone()) return;
        auto fresh = std::make_shared<Operation>();
        _operation = fresh;
        AsyncOperation::Begin(fresh);
    }

    static std::shared_ptr<WebRequest> Take(std::vector<std::shared_ptr<WebRequest>>& list, WebRequest* request) {
        auto it = std::find_if(list.begin(), list.end(), [request](const auto& r) { return r.get() == request; });
        if (it == list.end()) return nullptr;
        // Copied before the erase, which could otherwise destroy the request.
        auto owned = *it;
        list.erase(it);
        return owned;
    }

    // Called by curl for each piece of body; `data` has no terminator. With a cap of 1000 and 900
    // bytes held, a piece of 200 is refused whole, while a body of exactly 1000 passes.
    // `_tooLarge` lets Conclude tell this from other write errors.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* request = static_cast<WebRequest*>(user);
        const size_t bytes = size * count;
        if (request->_text.size() + bytes > request->_maxBodyBytes) {
            request->_tooLarge = true;
            return 0;  // fails the transfer
        }
        request->_text.append(data, bytes);
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* request = static_cast<WebRequest*>(user);
        const size_t bytes = size * count;
        std::string_view line(data, bytes);
        // A status line opens each answer, including those before a redirect, so the last one
        // stays. "HTTP/1.1 404 Not Found" is stored without its line ending and serves as the
        // error text.
        if (line.starts_with("HTTP/")) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
                line.remove_suffix(1);
            }
            request->_statusLine = std::string(line);
            request->_text.clear();  // a body seen before a followed redirect is not this answer's
        }
        return bytes;
    }

    void Start(const std::shared_ptr<WebRequest>& request) {
        CURL* easy = curl_easy_init();
        if (easy == nullptr) {
            request->Finish(WebRequestResult::ConnectionError, "could not create a transfer");
            return;
        }
        // From here the setters refuse changes, since a non-null `_easy` means started; the
        // settings are read below.
        request->_easy = easy;
        // Curl writes messages straight into this buffer, so it is sized in full now and must not
        // be reallocated during the transfer.
        request->_errorBuffer.assign(CURL_ERROR_SIZE, '\0');
        curl_easy_setopt(easy, CURLOPT_URL, request->_url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->_errorBuffer.data());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // IsHttpUrl sees just the first address; this holds redirect targets to the same two
        // schemes.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, WebRequest::kMaxRedirects);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request->_connectTimeout.count()));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request->_timeout.count()));
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "AxeDefence");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        // Curl keeps a raw pointer; the shared pointer in `_active` keeps the request alive while
        // callbacks can arrive.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, request.get());
        if (request->_method == "POST") {
            // The explicit size lets the body contain zero bytes. Curl does not copy POSTFIELDS,
            // so `_body` must stay unchanged until the transfer ends.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->_body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->_body.c_str());
        }
        if (curl_multi_add_handle(_multi, easy) != CURLM_OK) {
            request->Finish(WebRequestResult::ConnectionError, "could not start the transfer");
            return;
        }
        _active.push_back(request);
    }

    // Turns curl's outcome into a result. Everything needed from the handle is copied first,
    // because Finish frees it along with the content type string it owns.
    static void Conclude(WebRequest& request, CURLcode code) {
        CURL* easy = static_cast<CURL*>(request._easy);
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &request._responseCode);
        char* type = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr) {
            request._contentType = type;
        }
        if (code != CURLE_OK) {
            std::string why = curl_easy_strerror(code);
            // Tested first because curl itself reports the refused piece as a plain write error.
            if (request._tooLarge) {
                why = "response larger than the cap of " + std::to_string(request._maxBodyBytes) + " bytes";
            } else if (request._errorBuffer[0] != '\0') {
                // Going through c_str cuts the text at its terminator; the buffer string always
                // has its full fixed length.
                why += " (" + std::string(request._errorBuffer.c_str()) + ")";
            }
            request._text.clear();
            request.Finish(WebRequestResult::ConnectionError, std::move(why));
        } else if (request._responseCode >= 400) {
            std::string status = request._statusLine.empty() ? "HTTP " + std::to_string(request._responseCode)
                                                             : request._statusLine;
            request.Finish(WebRequestResult::ProtocolError, std::move(status));
        } else {
            request.Finish(WebRequestResult::Success, {});
        }
    }

    CURLM* _multi = nullptr;
    std::vector<std::shared_ptr<WebRequest>> _pending;
    // Requests whose handles are in `_multi`. Like `_pending`, it shares ownership, so a request
    // runs on even if its caller drops it.
    std::vector<std::shared_ptr<WebRequest>> _active;
    std::weak_ptr<Operation> _operation;
};

WebRequest::WebRequest(std::string url, std::string method, std::string body)
    : _url(std::move(url)), _method(std::move(method)), _body(std::move(body)) {}

WebRequest::~WebRequest() {
    // Finish sets `_easy` to null, so a handle is not freed twice.
    if (_easy != nullptr) curl_easy_cleanup(static_cast<CURL*>(_easy));
}

std::shared_ptr<WebRequest> WebRequest::Make(std::string url, std::string method, std::string body) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), std::move(method), std::move(body)));
    std::string why;
    if (!IsHttpUrl(request->_url, why)) {
        Debug::LogWarning("WebRequest: refused " + request->_method + " \"" + request->_url + "\": " + why);
        // A refused URL still yields a request, already finished and never given to the pump, so
        // callers need no null check.
        request->Finish(WebRequestResult::ConnectionError, std::move(why));
        return request;
    }
    WebRequestPump::Instance().Add(request);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return Make(std::move(url), "GET", {}); }

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // After the first field the body holds at least "=", so the separator is right even for an
        // empty name. Fields a = "1 2" and b = "&" give "a=1+2&b=%26".
        if (!body.empty()) body.push_back('&');
        AppendFormEncoded(body, name);
        body.push_back('=');
        AppendFormEncoded(body, value);
    }
    return Make(std::move(url), "POST", std::move(body));
}

void WebRequest::SetConnectTimeout(std::chrono::milliseconds timeout) {
    if (_easy != nullptr || isDone()) {
        Debug::LogWarning("WebRequest: connect timeout set after \"" + _url + "\" started; ignored");
        return;
    }
    // Zero or a negative time restores the default.
    _connectTimeout = timeout.count() > 0 ? timeout : kDefaultConnectTimeout;
}

void WebRequest::SetTimeout(std::chrono::milliseconds timeout) {
    if (_easy != nullptr || isDone()) {
        Debug::LogWarning("WebRequest: timeout set after \"" + _url + "\" started; ignored");
        return;
    }
    _timeout = timeout.count() > 0 ? timeout : kDefaultTimeout;
}

void WebRequest::SetMaxBodyBytes(std::size_t bytes) {
    if (_easy != nullptr || isDone()) {
        Debug::LogWarning("WebRequest: body cap set after \"" + _url + "\" started; ignored");
        return;
    }
    // The cap can be lowered but not raised: 0 or anything from kMaxBodyBytes up gives
    // kMaxBodyBytes.
    _maxBodyBytes = bytes > 0 && bytes < kMaxBodyBytes ? bytes : kMaxBodyBytes;
}

void WebRequest::Abort() {
    if (isDone()) return;
    auto self = std::static_pointer_cast<WebRequest>(shared_from_this());  // the engine may hold the last reference
    // Must precede Finish, which frees the handle that Remove detaches.
    WebRequestPump::Instance().Remove(this);
    _text.clear();
    Finish(WebRequestResult::ConnectionError, "Request aborted");
}

// The outcome is stored before Complete, so whoever is told of completion can already read it.
void WebRequest::Finish(WebRequestResult result, std::string error) {
    if (_easy != nullptr) {
        curl_easy_cleanup(static_cast<CURL*>(_easy));
        _easy = nullptr;
    }
    _result = result;
    _error = std::move(error);
    Complete();
}

// Includes requests still queued for the next pump.
int WebRequest::ActiveCount() { return WebRequestPump::Instance().Count(); }

void WebRequest::AbortAll() { WebRequestPump::Instance().AbortAll(); }

}  // namespace platform
