/*
 * Answers questions about the running game (platform, language, data folder, network) and passes
 * addresses on to be opened. The settings live in one static record that the setters overwrite;
 * language and data folder fall back to the environment on each call while nothing is set. Every
 * address goes through KindOfUrl before it reaches the test hook, the installed handler or a new
 * process, in that order. Quitting is only a flag here, which the host has to read.
 */
#include "platform/app/application.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/app/child_process.h"
#include "platform/app/debug.h"

namespace platform {
namespace {

// The member initialisers are the defaults, and ResetForTests relies on them. The two optionals
// tell "never set" from a set value, so even an empty data path or Unknown language that was set
// wins over the environment.
struct AppState {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::optional<SystemLanguage> language;
    std::string identifier = "com.quorvel.axedefence";
    std::string version = "1.0";
    std::optional<std::string> dataPath;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string opener = "xdg-open";
    std::function<bool(const std::string&)> openHook;
    std::function<bool(const std::string&)> urlHandler;
    bool quit = false;
};

// Built on first use, so a call made while other statics are being initialised still finds it
// ready.
AppState& State() {
    static AppState state;
    return state;
}

// Indexed by the enum's numeric value, so the order must match SystemLanguage exactly, with
// Unknown before Hindi at the end. A new language goes into both at the same position.
constexpr std::array<std::string_view, 44> kLanguageNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew",
    "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian",
    "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian",
    "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified",
    "ChineseTraditional", "Unknown", "Hindi"};

// One row of the lookup table. Several codes may lead to one language, as "no", "nb" and "nn" do;
// codes must be in lower case, because the search compares them with lowered text.
struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

// ISO 639-1 codes (and the old ones glibc still accepts) of every language the enum names.
constexpr LanguageCode kCodes[] = {
    {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},    {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},  {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},    {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},    {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},   {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},   {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},  {"nb", SystemLanguage::Norwegian}, {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},   {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},   {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese}, {"hi", SystemLanguage::Hindi},
};

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF,
// which bytes above 0x7f would give where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string_view ToString(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    }
    // Reached only by a value cast from outside the enum. Without a default case the compiler can
    // warn when a new platform is not handled.
    return "Unknown";
}

std::string_view ToString(SystemLanguage language) {
    auto i = static_cast<size_t>(language);
    // A negative value cast to size_t becomes huge, so this one comparison covers both ends of the
    // range.
    return i < kLanguageNames.size() ? kLanguageNames[i] : "Unknown";
}

RuntimePlatform Application::platform() { return State().platform; }
void Application::SetPlatform(RuntimePlatform p) { State().platform = p; }

// Cuts the locale down step by step: "zh_TW.UTF-8" loses ".UTF-8", then splits into "zh" and "tw"
// and gives ChineseTraditional. "-" separates as well as "_", so "pt-BR" gives "pt" and
// Portuguese.
SystemLanguage Application::LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    std::string lang = Lower(base.substr(0, base.find_first_of("_-")));
    std::string territory = base.find_first_of("_-") == std::string_view::npos
                                ? std::string()
                                : Lower(base.substr(base.find_first_of("_-") + 1));
    // Chinese is decided here because the script depends on the territory; the code table has no
    // row for it.
    if (lang == "zh") {
        if (territory == "tw" || territory == "hk" || territory == "mo" || territory == "hant")
            return SystemLanguage::ChineseTraditional;
        // A bare "zh" names no script, so it stays plain Chinese; "zh_CN" goes on to the
        // simplified form.
        if (territory.empty()) return SystemLanguage::Chinese;
        return SystemLanguage::ChineseSimplified;
    }
    for (const auto& entry : kCodes)
        if (entry.code == lang) return entry.language;
    return SystemLanguage::Unknown;
}

SystemLanguage Application::systemLanguage() {
    if (State().language) return *State().language;
    // POSIX precedence; an empty variable counts as unset.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first non-empty variable decides even when its language is unknown: LC_ALL=C gives
        // Unknown and LANG is not consulted.
        const char* value = std::getenv(var);
        if (value != nullptr && *value != '\0') return LanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

void Application::SetSystemLanguage(SystemLanguage language) { State().language = language; }

const std::string& Application::identifier() { return State().identifier; }
void Application::SetIdentifier(std::string id) { State().identifier = std::move(id); }
const std::string& Application::version() { return State().version; }
void Application::SetVersion(std::string v) { State().version = std::move(v); }

// Works the folder out again on each call and caches nothing, so a later change of the environment
// shows until a path is set.
std::string Application::persistentDataPath() {
    if (State().dataPath) return *State().dataPath;
    // The XDG rules ignore relative values.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/axe-defence";
    const char* home = std::getenv("HOME");
    std::string homeDir = home != nullptr && home[0] == '/' ? home : "";
    // HOME was missing or not absolute, so the user database is asked for the home folder.
    if (homeDir.empty()) {
        if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) homeDir = pw->pw_dir;
    }
    // Last resort: a relative name, which lands in the current working folder.
    if (homeDir.empty()) return "axe-defence-data";
    return homeDir + "/.local/share/axe-defence";
}

void Application::SetPersistentDataPath(std::string path) { State().dataPath = std::move(path); }

NetworkReachability Application::internetReachability() { return State().reachability; }
void Application::SetInternetReachability(NetworkReachability r) { State().reachability = r; }

// The cheap length test comes first, so the scans below run over at most 8192 bytes. Only the
// scheme is checked for meaning; host and path are not parsed.
std::optional<Application::UrlKind> Application::KindOfUrl(std::string_view url) {
    if (url.size() > 8192) return std::nullopt;
    size_t sep = url.find("://");
    if (sep == std::string_view::npos || sep + 3 >= url.size()) return std::nullopt;
    // Read as unsigned so that UTF-8 bytes from 0x80 up are not taken for negative values and
    // refused as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return std::nullopt;
    const std::string scheme = Lower(url.substr(0, sep));
    if (scheme == "http" || scheme == "https") return UrlKind::WebPage;
    if (scheme == "market" || scheme == "itms-apps") return UrlKind::StorePage;
    return std::nullopt;
}

bool Application::IsOpenableUrl(std::string_view url) { return KindOfUrl(url).has_value(); }

// Narrows the rule to web pages, then leaves the opening to OpenURL. An empty kind compares
// unequal to WebPage, so refused addresses end here too, with this message rather than OpenURL's.
bool Application::OpenWebPage(const std::string& url) {
    if (KindOfUrl(url) != UrlKind::WebPage) {
        Debug::LogError("Application: refused to open '" + url.substr(0, 200) +
                        "' as a web page: only http and https addresses without spaces or control characters");
        return false;
    }
    return OpenURL(url);
}

// True means that the hook or handler said so or that the opener started, not that a page was
// shown. Log messages quote at most 200 bytes of the address.
bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Debug::LogError("Application: refused to open '" + url.substr(0, 200) +
                        "': only web pages (http, https) and store pages (market, itms-apps) without spaces or "
                        "control characters");
        return false;
    }
    AppState& s = State();
    // The hook comes before the handler, so a test can catch addresses even where a host has
    // installed its own handler.
    if (s.openHook) return s.openHook(url);
    if (s.urlHandler) return s.urlHandler(url);

#ifdef __EMSCRIPTEN__
    // A page starts no programs: the web host's handler opens addresses.
    Debug::LogError("Application: no way to open '" + url.substr(0, 200) + "' here");
    return false;
#else
    std::string error;
    // The address is a single argument, and it begins with an accepted scheme, so the opener
    // cannot take it for an option.
    const std::optional<pid_t> pid = ChildProcess::Start({{s.opener, url}, {}, {}}, error);
    if (!pid) {
        Debug::LogError("Application: " + error + " to open an address");
        return false;
    }
    // The frame never waits for the browser.
    ChildProcess::Detach(*pid);
    return true;
#endif
}

void Application::SetUrlOpener(std::string program) { State().opener = std::move(program); }

void Application::SetUrlHandler(std::function<bool(const std::string&)> handler) { State().urlHandler = std::move(handler); }

void Application::SetOpenUrlHookForTests(std::function<bool(const std::string&)> hook) {
    State().openHook = std::move(hook);
}

void Application::Quit() { State().quit = true; }
bool Application::QuitRequested() { return State().quit; }

// Replaces the whole record, so the installed URL handler and the opener's name go back to their
// defaults too.
void Application::ResetForTests() { State() = AppState{}; }

}  // namespace platform
