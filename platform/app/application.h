#pragma once
// What the game knows about the device and process it runs in, and the few things it may ask of them.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English,
    Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian,
    Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian,
    Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified,
    ChineseTraditional, Unknown, Hindi
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

/// The enum's own name: "IPhonePlayer", "Android".
std::string_view ToString(RuntimePlatform p);
/// The language's English name without spaces: "ChineseSimplified", "SerboCroatian", "Unknown".
std::string_view ToString(SystemLanguage language);

class Application {
public:
    /// The platform the game behaves as; LinuxPlayer (desktop) unless set.
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);

    /// The user's language: the one set, else read from LC_ALL, LC_MESSAGES, LANG (first non-empty).
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);
    /// "ru_RU.UTF-8" -> Russian, "zh_TW" -> ChineseTraditional; "C", "POSIX" and unknown codes -> Unknown.
    static SystemLanguage LanguageFromLocale(std::string_view locale);

    /// Package / bundle id; "com.quorvel.axedefence" unless set.
    static const std::string& identifier();
    static void SetIdentifier(std::string id);
    /// The game's version text; "1.0" unless set.
    static const std::string& version();
    static void SetVersion(std::string v);

    /// Folder for saves and preferences: the one set, else $XDG_DATA_HOME/axe-defence, else
    /// ~/.local/share/axe-defence. Not created here.
    static std::string persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    /// LAN unless set; the desktop has no way to tell a carrier network.
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability r);

    /// The one rule for addresses handed to the system. A web page (http, https) opens in the
    /// browser; a store page (market, itms-apps) in the store's app, and only store links are
    /// those. Either needs something after "://", no whitespace or control characters, at most 8 KiB.
    enum class UrlKind { WebPage, StorePage };
    /// The kind of `url` under that rule; empty when the system is not to open it.
    static std::optional<UrlKind> KindOfUrl(std::string_view url);
    /// True when `url` is a web page or a store page under that rule.
    static bool IsOpenableUrl(std::string_view url);
    /// Asks the system to open a web page or a store page. Refused addresses log an error and
    /// return false. The opener is started without a shell and not waited on.
    static bool OpenURL(const std::string& url);
    /// OpenURL for an address that must be a web page (a privacy policy): http and https only.
    static bool OpenWebPage(const std::string& url);
    /// Program started by OpenURL with the address as its one argument; "xdg-open" unless set.
    static void SetUrlOpener(std::string program);
    /// While set, accepted addresses go to `hook` instead of a process; its result is OpenURL's.
    static void SetOpenUrlHookForTests(std::function<bool(const std::string&)> hook);

    /// Asks the host to end the run after this frame.
    static void Quit();
    /// True once Quit was called; the host reads it each frame.
    static bool QuitRequested();

    /// Every setting back to its default, the quit request cleared, the test hook removed.
    static void ResetForTests();
};

}  // namespace platform
