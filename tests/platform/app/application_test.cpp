/*
 * Checks the process-wide settings of Application: how the language comes from the locale
 * variables, where the data folder lies, which addresses are opened and what a reset restores. The
 * settings are static and outlive a test, so the fixture resets them after each one, while an
 * EnvGuard in the test body puts environment variables back. Opening is watched in two ways:
 * through a hook that records the address inside the process, and through a real script started as
 * the opener.
 */
#include "platform/app/application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/app/debug.h"
#include "tests/support/temp_dir.h"
#include "tests/support/log_expectations.h"

using namespace platform;

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    // Only the first change of a name saves its old value, so repeated calls still restore what
    // stood before the test. A null value removes the variable, which is not the same as setting
    // it to "".
    void Set(const char* name, const char* value) {
        if (!_saved.contains(name)) {
            const char* old = std::getenv(name);
            // nullopt marks a variable that did not exist. The value is copied into a string
            // because the setenv below may invalidate the pointer from getenv.
            _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // Runs on a failed ASSERT too, since that only returns from the test body.
    ~EnvGuard() {
        for (auto& [name, value] : _saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> _saved;
};

class ApplicationTest : public ::testing::Test {
protected:
    // Runs after the test body, so a guard local to the body has already restored the environment
    // here.
    void TearDown() override { Application::ResetForTests(); }
    LogCapture log;
};

}  // namespace

TEST_F(ApplicationTest, LocaleNamesMapToLanguages) {
    // Case does not matter, and what follows "." or "@" is dropped: "de_DE@euro" is read as de_DE.
    // The region decides for Chinese: CN is simplified, TW and HK are traditional, and a bare "zh"
    // stays the general Chinese. An unknown code such as "xx" gives Unknown, not a default
    // language.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"ru_RU.UTF-8", SystemLanguage::Russian},     {"de_DE@euro", SystemLanguage::German},
        {"en", SystemLanguage::English},              {"EN_us", SystemLanguage::English},
        {"pt_BR.utf8", SystemLanguage::Portuguese},   {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh_HK.Big5", SystemLanguage::ChineseTraditional}, {"zh", SystemLanguage::Chinese},
        {"sr_RS@latin", SystemLanguage::SerboCroatian}, {"iw_IL", SystemLanguage::Hebrew},
        {"C", SystemLanguage::Unknown},               {"POSIX", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},         {"xx_YY", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(Application::LanguageFromLocale(locale), expected) << locale;
}

TEST_F(ApplicationTest, SystemLanguageFollowsLocaleVariablesInPosixOrderUnlessSet) {
    EnvGuard env;
    env.Set("LC_ALL", "");  // empty counts as unset
    env.Set("LC_MESSAGES", "fr_FR.UTF-8");
    env.Set("LANG", "ru_RU.UTF-8");
    // LC_MESSAGES outranks LANG, so the answer is French and not Russian.
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::French);
    env.Set("LC_ALL", "de_DE");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::German);
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Russian);
    env.Set("LANG", nullptr);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Unknown);

    // No locale variable is set any more, so the answer can only come from this call.
    Application::SetSystemLanguage(SystemLanguage::Spanish);
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Spanish);
    EXPECT_EQ(ToString(SystemLanguage::ChineseSimplified), "ChineseSimplified");
}

TEST_F(ApplicationTest, DataPathFollowsXdgThenHome) {
    EnvGuard env;
    env.Set("XDG_DATA_HOME", "/data/xdg");
    env.Set("HOME", "/home/player");
    EXPECT_EQ(Application::persistentDataPath(), "/data/xdg/axe-defence");
    // A relative path is passed over as if the variable were unset, and the folder under HOME is
    // used.
    env.Set("XDG_DATA_HOME", "relative/is/ignored");
    EXPECT_EQ(Application::persistentDataPath(), "/home/player/.local/share/axe-defence");
    env.Set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Application::persistentDataPath(), "/home/player/.local/share/axe-defence");
    // A chosen path is taken as it is; no "axe-defence" folder is added to it.
    Application::SetPersistentDataPath("/chosen");
    EXPECT_EQ(Application::persistentDataPath(), "/chosen");
}

TEST_F(ApplicationTest, OnlyPlainStoreAndWebAddressesAreOpened) {
    axe_test::ExpectError("Application: refused to open");
    std::vector<std::string> opened;
    // The hook takes the place of the opener, so no program starts, and its true becomes the
    // result of the call. It refers to the local vector and so must not be called after the test
    // body; the reset in TearDown drops it.
    Application::SetOpenUrlHookForTests([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // What OpenURL takes, and what OpenWebPage takes: a store link is no web page.
    struct Case {
        const char* url;
        bool openable;
        bool webPage;
    };
    // The scheme may be in capitals, but something must follow "://". A space, a control character
    // or DEL anywhere refuses the address, and so does a leading "-", which a program could read
    // as an option.
    const Case cases[] = {
        {"https://example.com/privacy", true, true},
        {"HTTP://example.com", true, true},
        {"market://details?id=com.quorvel.axedefence", true, false},
        {"itms-apps://itunes.apple.com/app/id123", true, false},
        {"https://x.test/?q=a;b$(touch${IFS}pwned)&c='d'", true, true},  // harmless without a shell
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"intent://scan/#Intent;end", false, false},
        {"https://", false, false},
        {"example.com", false, false},
        {"", false, false},
        {"-https://example.com", false, false},
        {"https://example.com/a b", false, false},
        {"https://example.com/\nsecond", false, false},
        {"https://example.com/\x7f", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        for (const bool asPage : {false, true}) {
            const bool accepted = asPage ? c.webPage : c.openable;
            opened.clear();
            log.Clear();
            EXPECT_EQ(asPage ? Application::OpenWebPage(c.url) : Application::OpenURL(c.url), accepted);
            EXPECT_EQ(opened, accepted ? std::vector<std::string>{c.url} : std::vector<std::string>{});
            EXPECT_EQ(log.Count(LogChannel::Error, asPage ? "as a web page: only http and https" : "refused to open"), accepted ? 0 : 1);
        }
    }
    // Every character here is allowed; the address of 9020 characters is refused for its length.
    EXPECT_FALSE(Application::OpenURL("https://example.com/" + std::string(9000, 'a')));
}

TEST_F(ApplicationTest, OpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    axe_test::ExpectError("Application: could not start");
    axetest::TempDir dir;
    const auto out = dir / "argv.txt";
    const auto opener = dir / "opener.sh";
    // The script writes its argument count and first argument to a ".part" file and then renames
    // it. Without the rename the waiting loop could find the file half written.
    dir.Write("opener.sh", "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + out.string() + ".part'\nmv '" +
                               out.string() + ".part' '" + out.string() + "'\n");
    // The script is started directly as a program, so it needs the execute bit.
    chmod(opener.c_str(), 0755);
    Application::SetUrlOpener(opener.string());

    // A shell would split this at ";" and "&" and run the touch and id commands; ${IFS} stands for
    // a blank there, since a real one would be refused.
    const std::string url = "https://x.test/?q=a;b$(touch${IFS}" + (dir / "pwned").string() + ")&c='d'`id`";
    // ASSERT, because without a started script the loop below would wait out its full 20 seconds.
    ASSERT_TRUE(Application::OpenURL(url));
    // The opener runs on its own; wait for its answer (not a timing check: the deadline only ends a hang).
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // "1|" shows that the whole address came as a single argument, with nothing expanded.
    EXPECT_EQ(dir.Read("argv.txt"), "1|" + url);
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

    // A program that cannot be started is reported by the call itself, not later.
    Application::SetUrlOpener((dir / "no-such-program").string());
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    EXPECT_TRUE(log.Contains(LogChannel::Error, "could not start"));
}

TEST_F(ApplicationTest, QuitIsARequestAndResetRestoresEverySetting) {
    axe_test::ExpectError("Application: could not start");
    EXPECT_FALSE(Application::QuitRequested());
    // Only sets a flag: the process runs on, and the caller has to ask for it.
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());

    // Each value differs from its default, so a setting the reset forgot would show in the checks
    // below.
    Application::SetPlatform(RuntimePlatform::IPhonePlayer);
    Application::SetSystemLanguage(SystemLanguage::Thai);
    Application::SetIdentifier("other.id");
    Application::SetVersion("9.9");
    Application::SetPersistentDataPath("/elsewhere");
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    int hookCalls = 0;
    Application::SetOpenUrlHookForTests([&](const std::string&) { return ++hookCalls > 0; });
    EXPECT_EQ(ToString(Application::platform()), "IPhonePlayer");

    Application::ResetForTests();
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Application::identifier(), "com.quorvel.axedefence");
    EXPECT_EQ(Application::version(), "1.0");
    // The default depends on the environment of the test run, so only the departure from the set
    // path is checked.
    EXPECT_NE(Application::persistentDataPath(), "/elsewhere");
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    {
        // With the override gone the locale is read again: Italian, not the Thai set above.
        EnvGuard env;
        env.Set("LC_ALL", "it_IT");
        EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Italian);
    }
    Application::SetUrlOpener("/nonexistent/opener");  // so the check below cannot start a browser
    Application::OpenURL("https://example.com");
    EXPECT_EQ(hookCalls, 0);
}
