// The browser's transfers: fetch, polled once a frame like the desktop's engine. The same limits
// hold: a time to the first answer (the connect timeout's part that a page can see), a time for
// the whole request, and a cap on the body, counted as it streams in. Every path completes the
// request: answer, HTTP error, network failure, timeout, cap, abort.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/io/web_request.h"
#include "platform/io/web_request_pump.h"

// Starts a fetch and returns at once with an id; the promise chain fills the record that
// axe_fetch_state polls. `stop` keeps only the first reason and aborts, which rejects the chain,
// so its catch turns that reason into the error kind. If the total timer fires first, `why`
// becomes 2 and the error is 2; a plain network failure leaves `why` at 0 and gives 4.
EM_JS(int, axe_fetch_start, (const char* method, const char* url, const char* body, int connectMs, int totalMs, double maxBytes), {
    var all = Module.axeFetch || (Module.axeFetch = {next: 1, requests: {}});
    var id = all.next++;
    var r = {done: false, status: 0, statusText: "", type: "", body: null, error: 0, message: "", received: 0, length: -1,
             answered: false, why: 0, controller: new AbortController()};
    all.requests[id] = r;
    var stop = function(why) { if (!r.why) r.why = why; r.controller.abort(); };
    r.total = setTimeout(function() { stop(2); }, totalMs);
    r.connect = setTimeout(function() { if (!r.answered) stop(1); }, connectMs);
    var m = UTF8ToString(method);
    var init = {method: m, redirect: "follow", signal: r.controller.signal, credentials: "omit", cache: "no-store"};
    if (m === "POST") {
        init.body = UTF8ToString(body);
        // Set by hand because fetch labels a string body text/plain by default.
        init.headers = {"Content-Type": "application/x-www-form-urlencoded"};
    }
    fetch(UTF8ToString(url), init).then(function(response) {
        // fetch resolves once the headers are in, so the connect limit ends here while the total
        // timer goes on covering the body.
        r.answered = true;
        clearTimeout(r.connect);
        r.status = response.status;
        r.statusText = response.statusText || "";
        r.type = response.headers.get("Content-Type") || "";
        var length = parseInt(response.headers.get("Content-Length") || "", 10);
        // A missing header parses to NaN and becomes -1, which AdvanceTransfers takes as "no
        // progress to show".
        r.length = isFinite(length) ? length : -1;
        var chunks = [];
        // Without a readable stream the body comes in one piece, and the cap can only be checked
        // after it has arrived.
        if (!response.body) return response.arrayBuffer().then(function(b) { chunks.push(new Uint8Array(b)); r.received = b.byteLength; return chunks; });
        var reader = response.body.getReader();
        // Each read schedules the next through its promise until the stream ends, so the page is
        // not blocked between chunks.
        var pump = function() {
            return reader.read().then(function(step) {
                if (step.done) return chunks;
                r.received += step.value.length;
                // Counted before the chunk is kept: with a cap of 1000, a total of 1000 passes and
                // 1001 aborts.
                if (r.received > maxBytes) { stop(3); throw new Error("too large"); }
                chunks.push(step.value);
                return pump();
            });
        };
        return pump();
    }).then(function(chunks) {
        // Catches an oversized body from the arrayBuffer path; the streaming path has already
        // thrown by now.
        if (r.received > maxBytes) { r.why = 3; throw new Error("too large"); }
        var bytes = new Uint8Array(r.received), at = 0;
        // Lays the chunks end to end: chunks of 3 and 2 bytes land at offsets 0 and 3.
        chunks.forEach(function(c) { bytes.set(c, at); at += c.length; });
        r.body = bytes;
    }).catch(function(e) {
        r.error = r.why || 4;
        r.message = (e && e.message) ? String(e.message) : String(e);
    }).finally(function() {
        clearTimeout(r.total);
        clearTimeout(r.connect);
        // Raised last, after the body or the error is in place, so a poll that sees `done` sees a
        // complete record.
        r.done = true;
    });
    return id;
});

// out: done, status, error kind (0 none, 1 no answer in time, 2 whole request too long, 3 body
// over the cap, 4 network), bytes received, announced length (-1: none).
EM_JS(void, axe_fetch_state, (int id, double* out), {
    var r = Module.axeFetch && Module.axeFetch.requests[id];
    var v = r ? [r.done ? 1 : 0, r.status, r.error, r.received, r.length] : [1, 0, 4, 0, -1];
    for (var i = 0; i < v.length; i++) HEAPF64[(out >> 3) + i] = v[i];
});

// 0: status text, 1: content type, 2: the network's message. Freed by the caller.
EM_JS(char*, axe_fetch_text, (int id, int which), {
    var r = Module.axeFetch && Module.axeFetch.requests[id];
    var s = !r ? "" : which === 0 ? r.statusText : which === 1 ? r.type : r.message;
    var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});

EM_JS(int, axe_fetch_body_size, (int id), {
    var r = Module.axeFetch && Module.axeFetch.requests[id];
    return r && r.body ? r.body.length : 0;
});

// Copies the whole body with no length check, so `into` must have room for axe_fetch_body_size
// bytes.
EM_JS(void, axe_fetch_body_copy, (int id, char* into), {
    var r = Module.axeFetch && Module.axeFetch.requests[id];
    if (r && r.body) HEAPU8.set(r.body, into);
});

// Aborts a fetch still under way and forgets the record. The promise chain may still settle
// afterwards, but it then writes to an object no id leads to.
EM_JS(void, axe_fetch_release, (int id), {
    var all = Module.axeFetch;
    var r = all && all.requests[id];
    if (!r) return;
    if (!r.done) { r.why = r.why || 5; r.controller.abort(); }
    clearTimeout(r.total);
    clearTimeout(r.connect);
    delete all.requests[id];
});

namespace platform {
namespace {

// _transfer holds the fetch id itself, not an address, and must never be dereferenced.
int IdOf(const void* transfer) { return static_cast<int>(reinterpret_cast<std::intptr_t>(transfer)); }

// Copies the string out before freeing the buffer that axe_fetch_text allocated.
std::string TakeText(int id, int which) {
    char* p = axe_fetch_text(id, which);
    std::string s = p ? p : "";
    std::free(p);
    return s;
}

}  // namespace

// Always true: a fetch that cannot connect shows up as an error in a later poll.
bool WebRequestPump::StartTransfer(const std::shared_ptr<WebRequest>& request) {
    const int id = axe_fetch_start(request->_method.c_str(), request->_url.c_str(), request->_body.c_str(),
                                   static_cast<int>(request->_connectTimeout.count()), static_cast<int>(request->_timeout.count()),
                                   static_cast<double>(request->_maxBodyBytes));
    // Ids start at 1, so a started request never has a null _transfer, which Release reads as
    // "nothing to free".
    request->_transfer = reinterpret_cast<void*>(static_cast<std::intptr_t>(id));
    return true;
}

void WebRequestPump::AdvanceTransfers(const std::vector<std::shared_ptr<WebRequest>>& active, std::vector<Ended>& ended) {
    for (const auto& request : active) {
        double state[5] = {};
        axe_fetch_state(IdOf(request->_transfer), state);
        if (state[0] != 0) {
            // The code is a placeholder 0, since Conclude reads the outcome from the fetch record.
            ended.push_back({request, 0});
        } else if (state[4] > 0) {
            // Received bytes are counted after decompression while Content-Length may give the
            // compressed size, so the ratio can pass 1 and is clamped.
            request->SetProgress(0.99f * static_cast<float>(std::min(1.0, state[3] / state[4])));
        }
    }
}

// Release aborts an unfinished fetch, and as it clears _transfer, a later Release does nothing.
void WebRequestPump::CancelTransfer(WebRequest& request) { Release(request); }

// Must run before Release, which deletes the record that the status, texts and body are read from.
void WebRequestPump::Conclude(WebRequest& request, int) {
    const int id = IdOf(request._transfer);
    double state[5] = {};
    axe_fetch_state(id, state);
    request._responseCode = static_cast<long>(state[1]);
    request._contentType = TakeText(id, 1);
    const int error = static_cast<int>(state[2]);
    if (error != 0) {
        std::string why;
        switch (error) {
            case 1: why = "Timeout was reached (no answer within " + std::to_string(request._connectTimeout.count()) + " ms)"; break;
            case 2: why = "Timeout was reached (the request took more than " + std::to_string(request._timeout.count()) + " ms)"; break;
            case 3: why = "response larger than the cap of " + std::to_string(request._maxBodyBytes) + " bytes"; break;
            // Covers kind 4, where the browser's own message is the only detail there is.
            default: why = "Couldn't connect (" + TakeText(id, 2) + ")"; break;
        }
        request._text.clear();
        request.Finish(WebRequestResult::ConnectionError, std::move(why));
        return;
    }
    // Sized first because the copy writes straight into the string's storage.
    request._text.resize(static_cast<std::size_t>(axe_fetch_body_size(id)));
    if (!request._text.empty()) axe_fetch_body_copy(id, request._text.data());
    if (request._responseCode >= 400) {
        const std::string status = TakeText(id, 0);
        // The status text can be empty, as over HTTP/2, so a 404 reads "HTTP 404 Not Found" or
        // just "HTTP 404".
        request.Finish(WebRequestResult::ProtocolError, "HTTP " + std::to_string(request._responseCode) + (status.empty() ? "" : " " + status));
    } else {
        request.Finish(WebRequestResult::Success, {});
    }
}

void WebRequestPump::Release(WebRequest& request) {
    if (request._transfer == nullptr) return;
    axe_fetch_release(IdOf(request._transfer));
    request._transfer = nullptr;
}

// The browser parses addresses as fetch will; only the scheme and a host are checked here.
bool WebRequestPump::IsHttpUrl(const std::string& url, std::string& why) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) {
        why = "URL without a scheme";
        return false;
    }
    // Everything before the first colon counts as the scheme, so "localhost:8080" is refused for
    // the unsupported scheme "localhost".
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
            why = "malformed URL";
            return false;
        }
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (scheme != "http" && scheme != "https") {
        why = "unsupported URL scheme \"" + scheme + "\" (only http and https)";
        return false;
    }
    if (url.compare(colon, 3, "://") != 0 || url.size() <= colon + 3 || url[colon + 3] == '/') {
        why = "malformed URL";
        return false;
    }
    for (const char c : url) {
        // Refuses spaces, control characters and DEL. The unsigned cast keeps UTF-8 bytes of 0x80
        // and up from comparing as negative and being refused too.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
            why = "malformed URL";
            return false;
        }
    }
    return true;
}

}  // namespace platform
