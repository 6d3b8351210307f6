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
    // Flags of 0 ask for no scheme guessing or defaulting, so the caller has to spell the scheme
    // out.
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
        // libcurl allocated the scheme string, so curl_free must release it; a null left by a
        // failed lookup is fine there.
        curl_free(scheme);
    }
    curl_url_cleanup(parsed);
    return ok;
}

// Built on first use: the static initialiser runs once, which keeps curl_global_init ahead of the
// multi handle and gives every transfer the same one.
CURLM* Multi() {
    static CURLM* multi = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return curl_multi_init();
    }();
    return multi;
}

}  // namespace

bool WebRequestPump::StartTransfer(const std::shared_ptr<WebRequest>& request) {
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        request->Finish(WebRequestResult::ConnectionError, "could not create a transfer");
        return false;
    }
    // Stored before anything else can fail, so Release can free the handle even when adding it to
    // the multi handle fails. AdvanceTransfers also finds the request by this pointer.
    request->_transfer = easy;
    // libcurl writes into this buffer for as long as the transfer lives, so the string must not be
    // resized meanwhile. The zero fill lets Conclude read a first byte of '\0' as "no detail
    // given".
    request->_errorBuffer.assign(CURL_ERROR_SIZE, '\0');
    curl_easy_setopt(easy, CURLOPT_URL, request->_url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->_errorBuffer.data());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets are chosen by the server and never pass IsHttpUrl, so the scheme limit is
    // set for them separately.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, WebRequest::kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request->_connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request->_timeout.count()));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "AxeDefence");
    const auto onBody = [](char* data, size_t size, size_t count, void* user) -> size_t {
        auto* target = static_cast<WebRequest*>(user);
        const size_t bytes = size * count;
        // Checked before appending, so the stored body never exceeds the cap. With a cap of 1000
        // and 900 bytes held, a chunk of 100 is kept and one of 101 fails the transfer.
        if (target->_text.size() + bytes > target->_maxBodyBytes) {
            // libcurl will report only a write error, so this flag is what lets Conclude name the
            // cap as the cause.
            target->_tooLarge = true;
            return 0;  // fails the transfer
        }
        target->_text.append(data, bytes);
        return bytes;
    };
    // The unary plus turns the captureless lambda into a plain function pointer; curl_easy_setopt
    // is variadic and cannot convert a closure itself.
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    const auto onHeader = [](char* data, size_t size, size_t count, void* user) -> size_t {
        auto* target = static_cast<WebRequest*>(user);
        const size_t bytes = size * count;
        std::string_view line(data, bytes);
        // Headers arrive one line at a time for each response, redirects included. A status line
        // therefore marks a new response, and the last one seen is the one Conclude reports.
        if (line.starts_with("HTTP/")) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
                line.remove_suffix(1);
            }
            target->_statusLine = std::string(line);
            target->_text.clear();  // a body seen before a followed redirect is not this answer's
        }
        return bytes;
    };
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, +onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, request.get());
    if (request->_method == "POST") {
        // The explicit size lets the body hold zero bytes. POSTFIELDS does not copy, so _body must
        // stay unchanged until the transfer is over.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->_body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->_body.c_str());
    }
    if (curl_multi_add_handle(Multi(), easy) != CURLM_OK) {
        request->Finish(WebRequestResult::ConnectionError, "could not start the transfer");
        return false;
    }
    return true;
}

// Does whatever work is possible without blocking, then drains the finished messages. Ended
// handles stay in the multi handle until Conclude removes them.
void WebRequestPump::AdvanceTransfers(const std::vector<std::shared_ptr<WebRequest>>& active, std::vector<Ended>& ended) {
    int running = 0;
    curl_multi_perform(Multi(), &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(Multi(), &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(active.begin(), active.end(), [easy = msg->easy_handle](const auto& r) { return r->_transfer == easy; });
        if (it != active.end()) ended.push_back({*it, static_cast<int>(msg->data.result)});
    }
    for (const auto& request : active) {
        curl_off_t length = -1;
        curl_off_t received = 0;
        CURL* easy = static_cast<CURL*>(request->_transfer);
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
        // Skipped when the length is unknown (-1) or zero, which also avoids dividing by zero. 500
        // of 2000 bytes gives 0.2475, and a full body stops at 0.99.
        if (length > 0) request->SetProgress(0.99f * static_cast<float>(received) / static_cast<float>(length));
    }
}

// Only detaches the handle, which stops the transfer; Release still has to free it.
void WebRequestPump::CancelTransfer(WebRequest& request) { curl_multi_remove_handle(Multi(), static_cast<CURL*>(request._transfer)); }

// `result` is the CURLcode that AdvanceTransfers stored as an int. The handle is detached first
// but not freed, so its response code and type can still be read.
void WebRequestPump::Conclude(WebRequest& request, int result) {
    const auto code = static_cast<CURLcode>(result);
    CURL* easy = static_cast<CURL*>(request._transfer);
    curl_multi_remove_handle(Multi(), easy);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &request._responseCode);
    char* type = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr) {
        // The pointer belongs to the easy handle and dies with it, hence the copy.
        request._contentType = type;
    }
    if (code != CURLE_OK) {
        std::string why = curl_easy_strerror(code);
        if (request._tooLarge) {
            why = "response larger than the cap of " + std::to_string(request._maxBodyBytes) + " bytes";
        } else if (request._errorBuffer[0] != '\0') {
            // c_str() cuts the text at its first zero byte; the buffer itself is always
            // CURL_ERROR_SIZE long.
            why += " (" + std::string(request._errorBuffer.c_str()) + ")";
        }
        // Drops a partly received body, so a connection error never leaves half an answer in
        // _text.
        request._text.clear();
        request.Finish(WebRequestResult::ConnectionError, std::move(why));
    } else if (request._responseCode >= 400) {
        std::string status = request._statusLine.empty() ? "HTTP " + std::to_string(request._responseCode)
                                                         : request._statusLine;
        // _text is left alone here, so the body of a 404, say, stays readable.
        request.Finish(WebRequestResult::ProtocolError, std::move(status));
    } else {
        request.Finish(WebRequestResult::Success, {});
    }
}


bool WebRequestPump::IsHttpUrl(const std::string& url, std::string& why) { return CurlIsHttpUrl(url, why); }

// The handle must already be out of the multi handle, which Conclude and CancelTransfer see to.
// Clearing the pointer makes a second call do nothing.
void WebRequestPump::Release(WebRequest& request) {
    if (request._transfer == nullptr) return;
    curl_easy_cleanup(static_cast<CURL*>(request._transfer));
    request._transfer = nullptr;
}

}  // namespace platform
