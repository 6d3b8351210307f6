#pragma once
// The transfer engine behind every WebRequest, one a process: libcurl's multi interface on the
// desktop (web_request_curl.cpp), the browser's fetch in the web build (web_request_fetch.cpp).
// Requests wait until the next pump so that settings made right after Get/Post still apply; a
// hidden async operation pumps once a frame, and every request completes on every path.

#include <memory>
#include <string>

namespace platform {

class WebRequest;

class WebRequestPump {
public:
    static void Add(std::shared_ptr<WebRequest> request);
    /// Requests begun and not yet done.
    static int Count();
    /// Takes the request out of the engine; true when it was in it.
    static bool Remove(WebRequest* request);
    static void AbortAll();
    /// Frees the request's transfer once it is done or destroyed.
    static void Release(WebRequest& request);
    /// http or https, well formed; otherwise false with the reason.
    static bool IsHttpUrl(const std::string& url, std::string& why);

private:
    class Engine;
};

}  // namespace platform
