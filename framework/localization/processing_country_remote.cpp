/*
 * Starts from the language guess and replaces it with the country code of a web service if a valid
 * answer comes. OnCreated stores the guess and, when an address is set, starts RequestTask on a
 * global coroutine host. The object leaves the core once the scene is awake and the request has
 * ended: whichever of OnAwake and the task comes second removes it.
 */
#include "framework/localization/processing_country_remote.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>

#include "framework/core/game.h"
#include "framework/localization/data_localization.h"
#include "platform/io/json.h"
#include "platform/io/web_request.h"
#include "platform/scene/game_object.h"

namespace Quorvel::Processing {
namespace {

struct CountryAnswer {
    std::string country;
    std::string countryCode;

    template <class V>
    void VisitFields(V& v) {
        v("country", country);
        v("countryCode", countryCode);
    }
};

bool IsCountryCode(const std::string& code) {
    // The casts keep bytes above 127 from reaching isupper as negative values, which is undefined.
    return code.size() == 2 && std::isupper(static_cast<unsigned char>(code[0])) && std::isupper(static_cast<unsigned char>(code[1]));
}

std::string Upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void ProcessingCountryRemote::OnCreated() {
    // The qualified call skips this class's override, which would only return the still empty
    // _country. Storing the guess first gives callers a value while the request runs.
    _country = ProcessingCountry::GetCountryCode();
    auto data = Game::Get<Localization::DataLocalization>();
    const std::string url = data ? data->countryServiceUrl : std::string();
    if (url.empty()) {
        Game::Trace(LogLevel::Info, "Country: no geolocation address is set; guessed", _country, "from the language");
        _complete = true;
        return;
    }
    _handle = platform::Ref<HandleCoroutine>(HandleCoroutine::CreateGlobal("ProcessingCountryRemote"));
    // A non-empty address implies that data is set, so it can be read here.
    _handle->StartCoroutine(RequestTask(url, data->countryServiceTimeout));
}

platform::Task ProcessingCountryRemote::RequestTask(std::string url, float timeoutSeconds) {
    // Keeps this object alive while it waits: the registry may drop it meanwhile.
    auto self = std::static_pointer_cast<ProcessingCountryRemote>(platform::SharedFrom<platform::Object>(this));
    auto request = platform::WebRequest::Get(url);
    // At least a tenth of a second: a setting of 0 gives 100 ms, and 10 gives 10000 ms.
    const auto timeout = std::chrono::milliseconds(static_cast<long long>(std::max(0.1f, timeoutSeconds) * 1000.0f));
    request->SetTimeout(timeout);
    request->SetConnectTimeout(timeout);
    co_await request;
    // Set before the outcome is examined, so each failure below also counts as complete and keeps
    // the guess.
    _complete = true;
    if (request->result() != platform::WebRequestResult::Success) {
        platform::Debug::LogWarning("Country: the geolocation request failed (" + request->error() + "); keeping " + _country);
    } else if (!request->text().empty()) {
        CountryAnswer answer;
        if (!platform::Json::FromJsonOverwrite(request->text(), answer)) {
            platform::Debug::LogError("Country: the geolocation answer is not a JSON object; keeping " + _country);
        } else if (const std::string code = Upper(answer.countryCode); !IsCountryCode(code)) {
            platform::Debug::LogWarning("Country: the geolocation answer has no two-letter countryCode; keeping " + _country);
        } else {
            _country = code;
            platform::Debug::Log("Country: " + _country);
        }
    }
    // Before the scene is awake the object stays, and OnAwake removes it on seeing _complete.
    if (Game::State().Awakened) Game::Remove(self);
}

void ProcessingCountryRemote::OnAwake() {
    if (_complete) Game::Remove(platform::SharedFrom<platform::Object>(this));
}

void ProcessingCountryRemote::Dispose() {
    if (HandleCoroutine* handle = _handle.get()) platform::Destroy(handle->gameObject());
    _handle.reset();
}

}  // namespace Quorvel::Processing
