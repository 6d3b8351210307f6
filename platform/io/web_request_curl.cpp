// The desktop's transfers: libcurl's multi interface, advanced once a frame without waiting.
#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "platform/app/debug.h"
#include "platform/io/web_request.h"
#include "platform/io/web_request_pump.h"

namespace platform {
namespace {

bool CurlIsHttpUrl(const std::string& url, std::string& why) {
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

}  // namespace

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

    // Takes the request out of the engine; true when it was in it.
    bool Remove(WebRequest* request) {
        if (Take(_pending, request)) return true;
        if (auto owned = Take(_active, request)) {
            curl_multi_remove_handle(_multi, static_cast<CURL*>(request->_transfer));
            return true;
        }
        return false;
    }

    void AbortAll() {
        std::vector<std::shared_ptr<WebRequest>> all = _pending;
        all.insert(all.end(), _active.begin(), _active.end());
        for (auto& request : all) request->Abort();
    }

    void Pump() {
        auto starting = std::move(_pending);
        _pending.clear();
        for (auto& request : starting) Start(request);

        int running = 0;
        curl_multi_perform(_multi, &running);

        // Collect first: completion callbacks may abort or start other requests.
        std::vector<std::pair<CURL*, CURLcode>> finished;
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(_multi, &queued)) {
            if (msg->msg == CURLMSG_DONE) finished.emplace_back(msg->easy_handle, msg->data.result);
        }
        for (const auto& [easy, code] : finished) {
            auto it = std::find_if(_active.begin(), _active.end(),
                                   [easy = easy](const auto& r) { return r->_transfer == easy; });
            if (it == _active.end()) continue;
            std::shared_ptr<WebRequest> request = *it;
            _active.erase(it);
            curl_multi_remove_handle(_multi, easy);
            Conclude(*request, code);
        }

        for (auto& request : _active) {
            curl_off_t length = -1;
            curl_off_t received = 0;
            CURL* easy = static_cast<CURL*>(request->_transfer);
            curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
            if (length > 0) request->SetProgress(0.99f * static_cast<float>(received) / static_cast<float>(length));
        }
    }

private:
    class Operation : public AsyncOperation {
    public:
        void Step() override {
            auto& pump = Engine::Instance();
            pump.Pump();
            if (pump.Count() == 0) Complete();
        }
    };

    Engine() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
    }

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
        auto owned = *it;
        list.erase(it);
        return owned;
    }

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
        request->_transfer = easy;
        request->_errorBuffer.assign(CURL_ERROR_SIZE, '\0');
        curl_easy_setopt(easy, CURLOPT_URL, request->_url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->_errorBuffer.data());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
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
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, request.get());
        if (request->_method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->_body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->_body.c_str());
        }
        if (curl_multi_add_handle(_multi, easy) != CURLM_OK) {
            request->Finish(WebRequestResult::ConnectionError, "could not start the transfer");
            return;
        }
        _active.push_back(request);
    }

    static void Conclude(WebRequest& request, CURLcode code) {
        CURL* easy = static_cast<CURL*>(request._transfer);
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &request._responseCode);
        char* type = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr) {
            request._contentType = type;
        }
        if (code != CURLE_OK) {
            std::string why = curl_easy_strerror(code);
            if (request._tooLarge) {
                why = "response larger than the cap of " + std::to_string(request._maxBodyBytes) + " bytes";
            } else if (request._errorBuffer[0] != '\0') {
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
    std::vector<std::shared_ptr<WebRequest>> _active;
    std::weak_ptr<Operation> _operation;
};

void WebRequestPump::Add(std::shared_ptr<WebRequest> request) { Engine::Instance().Add(std::move(request)); }
int WebRequestPump::Count() { return Engine::Instance().Count(); }
bool WebRequestPump::Remove(WebRequest* request) { return Engine::Instance().Remove(request); }
void WebRequestPump::AbortAll() { Engine::Instance().AbortAll(); }
bool WebRequestPump::IsHttpUrl(const std::string& url, std::string& why) { return CurlIsHttpUrl(url, why); }

void WebRequestPump::Release(WebRequest& request) {
    if (request._transfer == nullptr) return;
    curl_easy_cleanup(static_cast<CURL*>(request._transfer));
    request._transfer = nullptr;
}

}  // namespace platform
