/*
 * Posts form requests to the configured address and decodes the JSON envelope that comes back.
 * Send starts a RequestTask on a global coroutine host, which waits a frame, posts the form and
 * hands the ended request to the finish callback. DecodeEnvelope then sorts such a request into
 * failed, empty or carrying data. Settings and the pending count are shared pointers that the
 * tasks hold themselves.
 */
#include "framework/remote/game_remote_service.h"

#include <chrono>

#include "framework/common/sharp_extension.h"
#include "framework/core/handle_coroutine.h"
#include "framework/remote/data_service.h"
#include "framework/remote/md5.h"
#include "platform/app/debug.h"

namespace Quorvel::RemoteService {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Only narrows the view, so the result is valid no longer than the text passed in.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// An answer quoted in a log line: a whole multi-megabyte page would bury the log.
std::string Quote(const std::string& text) {
    constexpr std::size_t kMax = 2000;
    if (text.size() <= kMax) return text;
    // A text of 3000 bytes is logged as its first 2000 followed by "... (3000 bytes)".
    return text.substr(0, kMax) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Stops the transfer of a request whose task ends before the answer (cancelled, or its host gone).
struct AbortUnfinished {
    std::shared_ptr<platform::WebRequest> request;
    ~AbortUnfinished() {
        if (request && !request->isDone()) request->Abort();
    }
};

// Counts a request as pending for as long as its task lives.
struct PendingMark {
    std::shared_ptr<int> count;
    explicit PendingMark(std::shared_ptr<int> c) : count(std::move(c)) { ++*count; }
    ~PendingMark() { --*count; }
    // A copy would lower the count a second time when destroyed.
    PendingMark(const PendingMark&) = delete;
    PendingMark& operator=(const PendingMark&) = delete;
};

}  // namespace

GameRemoteService::GameRemoteService() : platform::Object("GameRemoteService") {
    data = GameServiceLocator::Get<DataService>();
}

// Creates the coroutine host early; Send would otherwise create it on first use.
void GameRemoteService::OnInitialization() { Handle(); }

HandleCoroutine* GameRemoteService::Handle() {
    // The host is made anew whenever the reference yields null, so callers go through here rather
    // than through _handle.
    if (HandleCoroutine* handle = _handle.get()) return handle;
    _handle = platform::Ref<HandleCoroutine>(HandleCoroutine::CreateGlobal("RemoteService"));
    return _handle.get();
}

void GameRemoteService::CancelAllRequests() {
    // Reads _handle directly, since creating a host just to stop nothing would be pointless.
    if (HandleCoroutine* handle = _handle.get()) handle->StopAllCoroutines();
}

void GameRemoteService::Send(std::string action, const RequestData& requestData, Finish finish, Fail fail) {
    // The task outlives this call, so the callbacks are moved into it and it gets its own copy of
    // the request data.
    Handle()->StartCoroutine(RequestTask(data, _pending, std::move(action), requestData, std::move(finish), std::move(fail)));
}

platform::Task GameRemoteService::RequestTask(std::shared_ptr<DataService> settings, std::shared_ptr<int> pending,
                                              std::string action, RequestData requestData, Finish finish, Fail fail) {
    // Placed before the first wait, so a request already counts as pending while it waits for the
    // next frame.
    PendingMark mark(std::move(pending));
    // Callbacks never run inside the call that made the request.
    co_await platform::NextFrame{};

    const bool debug = static_cast<int>(Game::State().FrameworkLogLevel) >= static_cast<int>(LogLevel::Debug);
    if (debug) platform::Debug::Log("Request:\n" + SharpExtension::ToStringFull(requestData));

    const std::string url = settings ? settings->ServiceUrl : std::string();
    if (url.empty()) {
        CallError("Remote service: no service address set (DataService.ServiceUrl); request (" + action + ") not sent");
        // The fail callback is called only here, when nothing was sent; a transfer that fails
        // still reaches finish, which has to examine the request.
        if (fail) fail("No service address");
        co_return;
    }

    platform::WebForm form;
    form.reserve(requestData.size());
    for (const auto& [key, value] : requestData) form.emplace_back(key, value.Text());
    // The guard takes the request before the wait below, so a task destroyed while waiting aborts
    // the transfer. After a normal end isDone is true and the guard does nothing.
    AbortUnfinished guard{platform::WebRequest::Post(url, form)};
    const auto& request = guard.request;
    if (settings->TimeoutSeconds > 0) {
        // Seconds become whole milliseconds: 2.5 gives 2500.
        request->SetTimeout(std::chrono::milliseconds(static_cast<long long>(settings->TimeoutSeconds * 1000.0f)));
    }
    if (debug) platform::Debug::Log("Get: " + request->url());

    co_await request;

    if (debug && !request->error().empty()) {
        platform::Debug::LogError("Request (" + action + ") error: " + request->error());
    }
    // Called without a null test, so a request needs a finish callback; fail may be empty.
    finish(*request);
}

GameRemoteService::Envelope GameRemoteService::DecodeEnvelope(const platform::WebRequest& request, RequestResult& code,
                                                             std::string& serverError, platform::JsonValue& data,
                                                             std::string& error) {
    const std::string& text = request.text();
    const std::string& err = request.error();
    // The body is tested before the transfer error: a failed request without a body reports this
    // text to the caller, and its own error goes only to the log.
    if (text.empty()) {
        error = "Respounce is null";
        CallError("Server return is NULL; Server return error: " + err);
        return Envelope::Failed;
    }
    if (!err.empty()) {
        error = err;
        CallError("Server return error: " + err);
        return Envelope::Failed;
    }
    if (!request.isDone()) {
        error = "Request not done";
        CallError("Request not done");
        return Envelope::Failed;
    }
    Game::Trace(LogLevel::Debug, "Server return text", text);
    // An answer of just "{}", with or without outer white space, is valid and empty. It returns
    // before code is written, so code keeps the value the caller gave it.
    if (Trim(text) == "{}") return Envelope::Empty;

    platform::JsonValue envelope;
    std::string problem;
    auto wrong = [&](std::string why) {
        DecodeError(text, why);
        // Failed with an empty error means that the answer could not be decoded and the reason has
        // already been logged.
        error.clear();
        return Envelope::Failed;
    };
    if (!platform::Json::Parse(text, envelope, problem)) return wrong(problem);
    if (!envelope.is_object()) return wrong(std::string("the answer is not an object but ") + envelope.type_name());

    auto codeField = envelope.find("code");
    if (codeField == envelope.end()) return wrong("the answer has no 'code'");
    // The type is tested before the value is read. A code of 2 is refused with "'code' is 2, not 0
    // or 1".
    if (!codeField->is_number_integer() || (codeField->get<long long>() != 0 && codeField->get<long long>() != 1)) {
        return wrong("'code' is " + codeField->dump() + ", not 0 or 1");
    }
    auto errorField = envelope.find("error");
    // The error field may be absent or null; serverError then keeps the caller's value. Any other
    // type but a string rejects the whole answer.
    if (errorField != envelope.end() && !errorField->is_null()) {
        if (!errorField->is_string()) return wrong(std::string("'error' is not a string but ") + errorField->type_name());
        serverError = errorField->get<std::string>();
    }
    // Written only after code and error have passed their checks, so a rejected answer leaves the
    // caller's code untouched.
    code = static_cast<RequestResult>(codeField->get<long long>());
    // An error answer's payload is not read: the caller hears the error text.
    if (code == RequestResult::Error) return Envelope::Empty;
    auto payload = envelope.find("data");
    if (payload == envelope.end() || payload->is_null()) return Envelope::Empty;
    // The envelope is local and about to be destroyed, so its payload can be moved out instead of
    // copied.
    data = std::move(*payload);
    return Envelope::Data;
}

void GameRemoteService::DecodeError(const std::string& text, const std::string& problem) {
    CallError("Error json decode data; Server return text: " + Quote(text));
    CallError(problem);
}

std::string GameRemoteService::Md5Sum(std::string_view strToEncrypt) {
    std::string hash = Md5::Hex(strToEncrypt);
    CallError("Create request hash: " + hash);
    return hash;
}

void GameRemoteService::CallError(const std::string& message) { platform::Debug::LogError(message); }

std::string GameRemoteService::ActionName(const std::type_info& type) {
    std::string name = platform::detail::DotName(type);
    // Only the class's own name, outside any template arguments.
    const auto open = name.find('<');
    // The search for the last dot starts at the opening bracket: "A.B.Foo<C.D>" gives "Foo<C.D>",
    // where a search from the end would give "D>".
    const auto dot = name.rfind('.', open == std::string::npos ? std::string::npos : open);
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

}  // namespace Quorvel::RemoteService
