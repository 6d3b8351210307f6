/*
 * Runs HTTP requests from creation to completion on top of a transfer layer reached through
 * WebRequestPump. Make refuses a bad URL at once or queues the request with the engine; the next
 * pump starts its transfer, and later pumps advance it until it is concluded. The engine's lists
 * hold shared references, so a request lives on while queued or running even if its caller drops
 * it. Completion callbacks may start or abort requests, which is why lists are copied or emptied
 * before they are walked.
 */
#include "platform/io/web_request.h"

#include <algorithm>
#include <cctype>

#include "platform/app/debug.h"
#include "platform/io/web_request_pump.h"

namespace platform {
namespace {

void AppendFormEncoded(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The unsigned type matters: isalnum is undefined for negative values, and the shift needs 0
    // to 15. "a b&" becomes "a+b%26", as '&' is 0x26, giving digits 2 and 6. Text beyond ASCII is
    // escaped byte by byte.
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

// Requests wait in _pending until the next pump so that settings made right after Get/Post
// still apply; a hidden async operation pumps once a frame while any request is in the engine.
class WebRequestPump::Engine {
public:
    static Engine& Instance() {
        static Engine* engine = new Engine();  // outlives every request, even at exit
        return *engine;
    }

    void Add(std::shared_ptr<WebRequest> request) {
        _pending.push_back(std::move(request));
        EnsurePumped();
    }

    int Count() const { return static_cast<int>(_pending.size() + _active.size()); }

    // A pending request has no transfer yet, so it only leaves the list; an active one is also
    // cancelled, with `owned` keeping it alive during that call.
    bool Remove(WebRequest* request) {
        if (Take(_pending, request)) return true;
        if (auto owned = Take(_active, request)) {
            CancelTransfer(*request);
            return true;
        }
        return false;
    }

    void AbortAll() {
        // Works on a copy because each Abort erases from the lists. Requests that a callback
        // starts meanwhile are not in the copy and keep running.
        std::vector<std::shared_ptr<WebRequest>> all = _pending;
        all.insert(all.end(), _active.begin(), _active.end());
        for (auto& request : all) request->Abort();
    }

    void Pump() {
        // Taking the whole queue first means that a request added during this pump waits for the
        // next one, and its creator can still change its settings.
        auto starting = std::move(_pending);
        _pending.clear();
        for (auto& request : starting) {
            if (StartTransfer(request)) _active.push_back(request);
        }
        // Collect first: completion callbacks may abort or start other requests.
        std::vector<Ended> ended;
        AdvanceTransfers(_active, ended);
        for (auto& [request, code] : ended) {
            // A callback run for one ended request may have aborted another in the same batch. If
            // A and B both end and A's callback aborts B, Take finds no B and it is not concluded
            // twice.
            if (Take(_active, request.get())) Conclude(*request, code);
        }
    }

private:
    class Operation : public AsyncOperation {
    public:
        void Step() override {
            auto& engine = Engine::Instance();
            engine.Pump();
            // Stops the per-frame pumping once both lists are empty; the next Add begins a new
            // operation.
            if (engine.Count() == 0) Complete();
        }
    };

    void EnsurePumped() {
        // The weak pointer never keeps the operation alive, so if the list of operations is
        // cleared, lock gives null and a fresh one is begun. Without that, new requests would wait
        // forever.
        auto op = _operation.lock();  // the engine's list owns it; gone after it completes or is cleared
        if (op && !op->isDone()) return;
        auto fresh = std::make_shared<Operation>();
        _operation = fresh;
        AsyncOperation::Begin(fresh);
    }

    // Hands the reference to the caller before erasing, since the list may hold the last one and
    // the request would otherwise be destroyed on the spot. Null means that it was not in this
    // list.
    static std::shared_ptr<WebRequest> Take(std::vector<std::shared_ptr<WebRequest>>& list, WebRequest* request) {
        auto it = std::find_if(list.begin(), list.end(), [request](const auto& r) { return r.get() == request; });
        if (it == list.end()) return nullptr;
        auto owned = *it;
        list.erase(it);
        return owned;
    }

    std::vector<std::shared_ptr<WebRequest>> _pending;
    std::vector<std::shared_ptr<WebRequest>> _active;
    std::weak_ptr<Operation> _operation;
};

void WebRequestPump::Add(std::shared_ptr<WebRequest> request) { Engine::Instance().Add(std::move(request)); }
int WebRequestPump::Count() { return Engine::Instance().Count(); }
bool WebRequestPump::Remove(WebRequest* request) { return Engine::Instance().Remove(request); }
void WebRequestPump::AbortAll() { Engine::Instance().AbortAll(); }

WebRequest::WebRequest(std::string url, std::string method, std::string body)
    : _url(std::move(url)), _method(std::move(method)), _body(std::move(body)) {}

// Finish releases too, so Release must accept a request that has been released already.
WebRequest::~WebRequest() { WebRequestPump::Release(*this); }

std::shared_ptr<WebRequest> WebRequest::Make(std::string url, std::string method, std::string body) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), std::move(method), std::move(body)));
    std::string why;
    if (!WebRequestPump::IsHttpUrl(request->_url, why)) {
        Debug::LogWarning("WebRequest: refused " + request->_method + " \"" + request->_url + "\": " + why);
        // A refused URL still gives a request, already done and never queued, so callers handle it
        // like any other connection error.
        request->Finish(WebRequestResult::ConnectionError, std::move(why));
        return request;
    }
    WebRequestPump::Add(request);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return Make(std::move(url), "GET", {}); }

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // A body with one field holds at least its '=', so this test finds the first field even if
        // its name is empty. Fields q = "a b" and n = "1" give "q=a+b&n=1".
        if (!body.empty()) body.push_back('&');
        AppendFormEncoded(body, name);
        body.push_back('=');
        AppendFormEncoded(body, value);
    }
    return Make(std::move(url), "POST", std::move(body));
}

void WebRequest::SetConnectTimeout(std::chrono::milliseconds timeout) {
    // Settings count only until the pump starts the transfer. Zero or a negative time restores the
    // default instead of meaning "no limit".
    if (_transfer != nullptr || isDone()) {
        Debug::LogWarning("WebRequest: connect timeout set after \"" + _url + "\" started; ignored");
        return;
    }
    _connectTimeout = timeout.count() > 0 ? timeout : kDefaultConnectTimeout;
}

void WebRequest::SetTimeout(std::chrono::milliseconds timeout) {
    if (_transfer != nullptr || isDone()) {
        Debug::LogWarning("WebRequest: timeout set after \"" + _url + "\" started; ignored");
        return;
    }
    _timeout = timeout.count() > 0 ? timeout : kDefaultTimeout;
}

void WebRequest::SetMaxBodyBytes(std::size_t bytes) {
    if (_transfer != nullptr || isDone()) {
        Debug::LogWarning("WebRequest: body cap set after \"" + _url + "\" started; ignored");
        return;
    }
    // Callers can lower the cap but not raise it: 0 and anything from kMaxBodyBytes up give
    // kMaxBodyBytes.
    _maxBodyBytes = bytes > 0 && bytes < kMaxBodyBytes ? bytes : kMaxBodyBytes;
}

void WebRequest::Abort() {
    if (isDone()) return;
    auto self = std::static_pointer_cast<WebRequest>(shared_from_this());  // the engine may hold the last reference
    // Leaves the engine before Finish, so a completion callback no longer finds the request
    // counted as active. Text received so far is dropped.
    WebRequestPump::Remove(this);
    _text.clear();
    Finish(WebRequestResult::ConnectionError, "Request aborted");
}

// Complete comes last because callbacks may read the result and the error as soon as it runs.
void WebRequest::Finish(WebRequestResult result, std::string error) {
    WebRequestPump::Release(*this);
    _result = result;
    _error = std::move(error);
    Complete();
}

int WebRequest::ActiveCount() { return WebRequestPump::Count(); }

void WebRequest::AbortAll() { WebRequestPump::AbortAll(); }

}  // namespace platform
