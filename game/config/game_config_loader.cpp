#include "game/config/game_config_loader.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "framework/common/csv_reader.h"
#include "framework/common/spreadsheet.h"
#include "game/config/game_config.h"
#include "game/round/game.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"

namespace Sources {

std::shared_ptr<GameConfigLoader> Game::GameConfigLoader() {
    static platform::Ref<Sources::GameConfigLoader> cache;
    return Cached(cache);
}

namespace {

using Quorvel::Common::CsvReader;
using Quorvel::Common::Google::GoogleSpreadsheetUrl;
using Quorvel::Common::Google::Spreadsheet;
using platform::Debug;
using platform::WebRequest;
using platform::WebRequestResult;

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Ids go into the path and query of the service's address; escaped, they cannot add a query,
// a fragment or another host to it.
std::string Escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

// A request cut off with its task (the loader disabled or destroyed) stops at once.
struct AbortUnlessDone {
    std::shared_ptr<WebRequest> request;
    ~AbortUnlessDone() {
        if (request && !request->isDone()) request->Abort();
    }
};

void LogFailure(const std::string& address, const std::string& why) {
    Debug::LogError("error request [" + address + ", " + why + "]");
}

}  // namespace

bool GameConfigLoader::IsHttpAddress(std::string_view url) {
    const std::string lower = Lower(url.substr(0, 8));
    return (lower.starts_with("http://") && url.size() > 7) || (lower.starts_with("https://") && url.size() > 8);
}

bool GameConfigLoader::SetServiceBase(std::string base) {
    if (!IsHttpAddress(base)) {
        Debug::LogError("GameConfigLoader: service base \"" + base + "\" is not an http or https address; keeping " +
                        m_serviceBase);
        return false;
    }
    if (!base.ends_with('/')) base.push_back('/');
    m_serviceBase = std::move(base);
    return true;
}

void GameConfigLoader::SetAnswerLimit(std::chrono::milliseconds limit) {
    m_answerLimit = limit.count() > 0 ? limit : kDefaultAnswerLimit;
}

void GameConfigLoader::SetRequestTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds overall) {
    m_connectTimeout = connect.count() > 0 ? connect : WebRequest::kDefaultConnectTimeout;
    m_timeout = overall.count() > 0 ? overall : WebRequest::kDefaultTimeout;
}

std::string GameConfigLoader::ExportAddress(std::string_view sheetUrl) const {
    const std::string_view publicBase = GoogleSpreadsheetUrl::GoogleSpreadsheet;
    // The parser knows the public service only; an address under our own base reads the same.
    std::string address(sheetUrl);
    if (m_serviceBase != publicBase && sheetUrl.starts_with(m_serviceBase))
        address = std::string(publicBase) + std::string(sheetUrl.substr(m_serviceBase.size()));
    GoogleSpreadsheetUrl sheet(address);

    // A browser address often goes on after the sheet id ("?gid=0#gid=0"); that is not part of it.
    const size_t end = sheet.Grid.find_first_of("#&?/");
    if (end != std::string::npos) sheet.Grid.resize(end);
    sheet.Table = Escaped(sheet.Table);
    sheet.Grid = Escaped(sheet.Grid);

    std::string exported = sheet.Export();
    return m_serviceBase + exported.substr(publicBase.size());
}

void GameConfigLoader::LoadGameConfig(std::function<void()> onComplete) {
    auto config = Game::Config();
    const bool online = platform::Application::internetReachability() != platform::NetworkReachability::NotReachable;
    if (!config) Debug::LogError("GameConfigLoader: no GameConfig is registered; nothing to refresh");
    if (!online || !config || !config->AutoloadingInRuntimeFromSpreadsheet) {
        if (onComplete) onComplete();
        return;
    }
    if (!gameObject()->activeInHierarchy()) {
        // No task can run here, and the caller's next screen must still open.
        Debug::LogWarning("GameConfigLoader: \"" + gameObject()->name() + "\" is inactive; the sheet is not loaded");
        if (onComplete) onComplete();
        return;
    }
    StartCoroutine(LoadTask(std::move(onComplete)));
}

platform::Task GameConfigLoader::LoadTask(std::function<void()> onComplete) {
    // Every path below falls through to the one call of onComplete at the end, a thrown one too;
    // only a task cut off by disabling the loader ends without it.
    try {
        std::string sheetUrl;
        if (auto config = Game::Config()) sheetUrl = config->GameConfigSpreadsheetUrl;
        if (!sheetUrl.empty() && !IsHttpAddress(sheetUrl)) {
            Debug::LogError("GameConfigLoader: spreadsheet address \"" + sheetUrl +
                            "\" is not an http or https address; the values stay as they are");
        } else if (!sheetUrl.empty()) {
            AbortUnlessDone guard{WebRequest::Get(ExportAddress(sheetUrl))};
            guard.request->SetConnectTimeout(m_connectTimeout);
            guard.request->SetTimeout(m_timeout);
            guard.request->SetMaxBodyBytes(kMaxSheetBytes);
            // Real time: the player waits on it whatever the game's clock does.
            const float deadline =
                platform::Time::realtimeSinceStartup() + static_cast<float>(m_answerLimit.count()) / 1000.0f;
            const std::shared_ptr<WebRequest> request = guard.request;
            // Named, not a temporary in the co_await: GCC 12 destroys such a temporary's lambda twice.
            platform::WaitUntil answeredOrLate{[request, deadline] {
                return request->isDone() || platform::Time::realtimeSinceStartup() >= deadline;
            }};
            co_await answeredOrLate;

            if (!request->isDone()) {
                Debug::LogWarning("GameConfigLoader: the sheet has not answered within " +
                                  std::to_string(m_answerLimit.count()) +
                                  " ms; the round goes on with the values held and the load is dropped");
                request->Abort();
            } else if (const std::string why = Failure(*guard.request); !why.empty()) {
                LogFailure(ExportAddress(sheetUrl), why);
            } else if (auto config = Game::Config()) {
                const CsvReader reader(guard.request->text());
                const Spreadsheet sheet(reader);
                if (GameConfig::CountSheetKeys(sheet) == 0) {
                    // An error body served with 200 ("{"error": ...}") would give every value its fallback.
                    LogFailure(ExportAddress(sheetUrl), "the answer holds none of the configuration's keys");
                } else {
                    config->ApplySpreadsheet(&sheet);
                }
            }
        }
    } catch (const std::exception& e) {
        Debug::LogError(std::string("GameConfigLoader: loading the sheet stopped on an error: ") + e.what());
    } catch (...) {
        Debug::LogError("GameConfigLoader: loading the sheet stopped on an unknown error");
    }
    if (onComplete) onComplete();
}

std::string GameConfigLoader::Failure(const WebRequest& request) {
    if (request.result() != WebRequestResult::Success) return request.error();
    if (request.responseCode() < 200 || request.responseCode() >= 300)
        return "unexpected HTTP status " + std::to_string(request.responseCode());

    // What the service sends for a sheet that is not published: a page, not a table. Applied,
    // it would give every value its fallback.
    const std::string type = Lower(request.contentType());
    if (type.starts_with("text/html") || type.starts_with("application/xhtml"))
        return "the answer is an HTML page (" + request.contentType() + "), not CSV";
    std::string_view text = request.text();
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const size_t first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos) return "the answer is empty";
    if (text[first] == '<') return "the answer is markup, not CSV";
    return {};
}

void GameConfigLoader::Awake() {
    Game::Add(platform::SharedFrom(this));
    m_registered = true;
}

void GameConfigLoader::OnDisable() {
    StopAllCoroutines();
    CancelInvoke();
}

void GameConfigLoader::OnDestroy() {
    if (m_registered) Game::Remove(platform::SharedFrom(static_cast<platform::Object*>(this)));
    m_registered = false;
}

}  // namespace Sources
