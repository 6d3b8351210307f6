#pragma once
// The client of a game server: named values posted as a form to one address, answered by a JSON
// envelope {"error", "code", "data"} whose data is decoded into the caller's type. Every failure
// (no address, refused, timeout, HTTP error, huge, non-JSON or malformed answer, an error code)
// reaches the error callback with one error log line; nothing is called for cancelled requests.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "framework/core/game.h"
#include "framework/core/lifecycle.h"
#include "framework/remote/request_value.h"
#include "framework/remote/server_responce.h"
#include "platform/core/object.h"
#include "platform/io/json.h"
#include "platform/io/web_request.h"
#include "platform/tasks/task.h"

namespace Quorvel {
class HandleCoroutine;
}

namespace Quorvel::RemoteService {

class DataService;

class GameRemoteService : public platform::Object, public IGameModule, public IInitialize {
public:
    /// Keeps the registered DataService; without one every request fails unsent.
    GameRemoteService();

    platform::Type ServiceInterface() const override { return platform::Type::Of<GameRemoteService>(); }
    /// Creates the global frame-task host "RemoteService" the requests run on.
    void OnInitialization() override;

    /// Posts `requestData` and calls back with the decoded payload or an error text, never before
    /// the next frame. Either callback may be empty. Runs on the registered service (this one if
    /// none is registered). T is any type a record field may have; "{}" or an envelope without
    /// data gives T's empty value.
    template <class T>
    void Request(const RequestData& requestData, std::function<void(T)> responseCallback,
                 std::function<void(std::string)> errorCallback);

    /// Stops every request in flight; neither of their callbacks is called.
    void CancelAllRequests();
    /// Requests started and not yet answered or cancelled.
    int PendingRequests() const { return *_pending; }

    /// MD5 of the UTF-8 bytes as 32 lower-case hexadecimal digits; also written to the error log.
    static std::string Md5Sum(std::string_view strToEncrypt);
    /// Writes `message` to the error log.
    static void CallError(const std::string& message);

    /// Decodes a request's answer. False, with the text for the caller in `error` and one error
    /// log line, on every failure; `payload` is set only on success.
    template <class T>
    static bool Decode(const platform::WebRequest& request, T& payload, std::string& error);

    /// "Quorvel::Shop::Prices" -> "Prices": how log lines name a request.
    static std::string ActionName(const std::type_info& type);

private:
    using Finish = std::function<void(const platform::WebRequest&)>;
    using Fail = std::function<void(std::string)>;
    /// Failed; an envelope with no payload (or "{}"); or one whose payload is still to decode.
    enum class Envelope { Failed, Empty, Data };

    void Send(std::string action, const RequestData& requestData, Finish finish, Fail fail);
    // Static, holding what it needs by value: a request may outlive the module that sent it.
    static platform::Task RequestTask(std::shared_ptr<DataService> settings, std::shared_ptr<int> pending,
                                      std::string action, RequestData requestData, Finish finish, Fail fail);
    HandleCoroutine* Handle();
    /// Reads the answer up to its payload: `code` and `serverError` from the envelope, `data`
    /// filled when the result is Data. Failed has logged its line and set `error`.
    static Envelope DecodeEnvelope(const platform::WebRequest& request, RequestResult& code, std::string& serverError,
                                   platform::JsonValue& data, std::string& error);
    static void DecodeError(const std::string& text, const std::string& problem);

    std::shared_ptr<DataService> data;
    platform::Ref<HandleCoroutine> _handle;
    std::shared_ptr<int> _pending = std::make_shared<int>(0);
};

template <class T>
void GameRemoteService::Request(const RequestData& requestData, std::function<void(T)> responseCallback,
                                std::function<void(std::string)> errorCallback) {
    auto registered = GameServiceLocator::Get<GameRemoteService>();
    GameRemoteService& service = registered ? *registered : *this;
    service.Send(ActionName(typeid(T)), requestData,
                 [responseCallback, errorCallback](const platform::WebRequest& request) {
                     T payload{};
                     std::string error;
                     if (Decode(request, payload, error)) {
                         if (responseCallback) responseCallback(std::move(payload));
                     } else if (errorCallback) {
                         errorCallback(std::move(error));
                     }
                 },
                 errorCallback);
}

template <class T>
bool GameRemoteService::Decode(const platform::WebRequest& request, T& payload, std::string& error) {
    ServerResponce<T> answer;
    platform::JsonValue data;
    const Envelope envelope = DecodeEnvelope(request, answer.code, answer.error, data, error);
    if (envelope == Envelope::Failed) return false;
    if (answer.Code() == RequestResult::Error) {
        error = answer.Error();
        CallError("Responce error: " + error);
        return false;
    }
    if (envelope == Envelope::Data) {
        std::string problem;
        platform::JsonReadContext context;
        context.where = "Remote service answer";
        if (!platform::Json::Read(data, answer.data, problem, "data", context)) {
            DecodeError(request.text(), "'data' " + problem);
            error.clear();
            return false;
        }
    }
    payload = std::move(answer.data);
    return true;
}

}  // namespace Quorvel::RemoteService
