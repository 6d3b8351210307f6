#pragma once
// Refreshes the balance configuration from its published sheet before a new game.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "framework/common/google_spreadsheet_url.h"
#include "platform/io/web_request.h"
#include "platform/scene/script.h"

namespace Sources {

class GameConfigLoader : public platform::Script {
public:
    /// A longer answer fails the request: a balance sheet is a few kilobytes.
    static constexpr std::size_t kMaxSheetBytes = 1u << 20;

    /// Downloads the sheet named by Game::Config and applies it, then calls onComplete (may be
    /// empty). It is called in every case that ends: offline, loading switched off, no or a
    /// refused address, a failed request or an answer that is not a table or holds none of the
    /// configuration's keys (those log "error request [...]" and change nothing), and a load that
    /// throws (logged, values kept). A load cut off by disabling or destroying the loader does
    /// not call it.
    void LoadGameConfig(std::function<void()> onComplete);

    /// The spreadsheet service's address for documents, ending in "/"; a sheet's export is
    /// fetched from here. The public service unless set.
    const std::string& ServiceBase() const { return m_serviceBase; }
    /// False, with a log line, for an address that is not http or https; the old base stays.
    /// A missing final "/" is added.
    bool SetServiceBase(std::string base);

    /// Limits of each download; zero or less keeps the engine's default.
    void SetRequestTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds overall);

    /// The CSV export address of a sheet's browser address under the service base, with a fresh
    /// random number. The browser address may start with the service base or the public one.
    std::string ExportAddress(std::string_view sheetUrl) const;

    /// True for "http://..." and "https://..." (either case) with something after the scheme.
    static bool IsHttpAddress(std::string_view url);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    platform::Task LoadTask(std::function<void()> onComplete);
    /// Why a finished request gives no table; empty when its text is one.
    static std::string Failure(const platform::WebRequest& request);

    std::string m_serviceBase{Quorvel::Common::Google::GoogleSpreadsheetUrl::GoogleSpreadsheet};
    std::chrono::milliseconds m_connectTimeout = platform::WebRequest::kDefaultConnectTimeout;
    std::chrono::milliseconds m_timeout = platform::WebRequest::kDefaultTimeout;
    bool m_registered = false;
};

}  // namespace Sources
