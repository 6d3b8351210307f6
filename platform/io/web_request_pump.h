#pragma once
// The transfer engine behind every WebRequest, one a process: libcurl's multi interface on the
// desktop (web_request_curl.cpp), the browser's fetch in the web build (web_request_fetch.cpp).
// Requests wait until the next pump so that settings made right after Get/Post still apply; a
// hidden async operation pumps once a frame, and every request completes on every path.

#include <memory>
#include <string>
#include <vector>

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
    class Engine;  // the queue every request waits in, shared by both backends (web_request.cpp)

    /// A transfer that ended, with the backend's own code for how.
    struct Ended {
        std::shared_ptr<WebRequest> request;
        int code = 0;
    };
    // ---- each backend's side ----
    /// Starts the request's transfer; false when it could not (the request is then done).
    static bool StartTransfer(const std::shared_ptr<WebRequest>& request);
    /// Advances every started transfer once: those that ended go to `ended`, the others' progress is updated.
    static void AdvanceTransfers(const std::vector<std::shared_ptr<WebRequest>>& active, std::vector<Ended>& ended);
    /// Stops a started transfer whose request is taken out before its end.
    static void CancelTransfer(WebRequest& request);
    /// Completes a request whose transfer ended.
    static void Conclude(WebRequest& request, int code);
};

}  // namespace platform
