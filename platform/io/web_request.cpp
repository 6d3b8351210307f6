#include "platform/io/web_request.h"

#include <cctype>

#include "platform/app/debug.h"
#include "platform/io/web_request_pump.h"

namespace platform {
namespace {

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

WebRequest::WebRequest(std::string url, std::string method, std::string body)
    : _url(std::move(url)), _method(std::move(method)), _body(std::move(body)) {}

WebRequest::~WebRequest() { WebRequestPump::Release(*this); }

std::shared_ptr<WebRequest> WebRequest::Make(std::string url, std::string method, std::string body) {
    std::shared_ptr<WebRequest> request(new WebRequest(std::move(url), std::move(method), std::move(body)));
    std::string why;
    if (!WebRequestPump::IsHttpUrl(request->_url, why)) {
        Debug::LogWarning("WebRequest: refused " + request->_method + " \"" + request->_url + "\": " + why);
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
        if (!body.empty()) body.push_back('&');
        AppendFormEncoded(body, name);
        body.push_back('=');
        AppendFormEncoded(body, value);
    }
    return Make(std::move(url), "POST", std::move(body));
}

void WebRequest::SetConnectTimeout(std::chrono::milliseconds timeout) {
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
    _maxBodyBytes = bytes > 0 && bytes < kMaxBodyBytes ? bytes : kMaxBodyBytes;
}

void WebRequest::Abort() {
    if (isDone()) return;
    auto self = std::static_pointer_cast<WebRequest>(shared_from_this());  // the engine may hold the last reference
    WebRequestPump::Remove(this);
    _text.clear();
    Finish(WebRequestResult::ConnectionError, "Request aborted");
}

void WebRequest::Finish(WebRequestResult result, std::string error) {
    WebRequestPump::Release(*this);
    _result = result;
    _error = std::move(error);
    Complete();
}

int WebRequest::ActiveCount() { return WebRequestPump::Count(); }

void WebRequest::AbortAll() { WebRequestPump::AbortAll(); }

}  // namespace platform
