// The localization module over a small asset: choosing the language, falling back, parameters,
// keys from texts, the text component, and the shipped asset itself.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/game.h"
#include "framework/localization/data_localization.h"
#include "framework/localization/localization.h"
#include "framework/localization/localize.h"
#include "platform/ui/rect_transform.h"
#include "platform/app/application.h"
#include "platform/io/player_prefs.h"
#include "platform/io/resources.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "tests/support/log_expectations.h"
#include "tests/framework/core/core_fixture.h"
#include "tests/support/headless_test.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::LogChannel;
using platform::SystemLanguage;
using Quorvel::Localization::DataLocalization;
using Quorvel::Localization::Localization;

// Translations are positional: the first text of a word belongs to languages[0], English, and the
// second to German. An empty string marks a missing text. "wave" lacks the German one and
// "only_german" the English one, so a fallback can be checked in both directions.
std::shared_ptr<DataLocalization> SmallAsset(const std::string& defaultLanguage = "english") {
    auto data = std::make_shared<DataLocalization>();
    data->defaultLanguage = defaultLanguage;
    // The last braces of an entry hold its aliases, so German can be named by "de" or "Deutsch" as
    // well as by its key.
    data->languages = {{"english", "English", "en", {"en"}}, {"german", "Deutsch", "de", {"de", "Deutsch"}}};
    data->words = {
        {"wave", {"Wave", ""}},  // no German text yet
        {"back", {"Back", "Zurück"}},
        {"score_line", {"{0}: {1}", "{0}: {1} Punkte"}},
        {"only_german", {"", "Nur Deutsch"}},
    };
    return data;
}

// Puts a registry of its own behind Quorvel::Game for the length of a test. The localization
// module is not created here. It comes in when Start() registers the asset, and it picks its
// language then, so a test sets the system language before calling Start().
class LocalizationTest : public axe_test::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The framework state is reached through a static accessor and outlives a test, so it is
        // reset on entry and again in TearDown. Otherwise a setting from one test would reach the
        // next.
        Quorvel::Game::State() = {};
        Quorvel::Game::State().FrameworkLogLevel = Quorvel::LogLevel::Info;
        core.SetPreferenceStore(&prefs);
        Quorvel::Game::SetCore(&core);
    }
    void TearDown() override {
        // Detached before the fixture's members are destroyed, so that Game does not keep a
        // pointer to a registry that is gone.
        Quorvel::Game::SetCore(nullptr);
        Quorvel::Game::State() = {};
        platform::Application::ResetForTests();
        HeadlessTest::TearDown();
    }
    // Registers the asset, which brings the module in, as the start-up does.
    std::shared_ptr<Localization> Start(std::shared_ptr<DataLocalization> data = SmallAsset()) {
        core.Add(std::static_pointer_cast<platform::Object>(data));
        auto loc = core.Get<Localization>();
        // An ASSERT_ macro needs a function returning void, so the check here is an EXPECT_: it
        // records the failure and the pointer is still returned to the test.
        EXPECT_TRUE(loc);
        return loc;
    }
    // Searches for part of a line among the warnings captured so far. Clear the log first when
    // only the latest step should count.
    bool Warned(const std::string& part) const {
        for (const auto& line : log->Lines(LogChannel::Warning))
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // Declared before the registry, which holds a pointer to it. Members are destroyed in reverse
    // order, so the store outlives its user.
    axe_test::MemoryPrefs prefs;
    Quorvel::GameRegistry core;
};

// Runs a whole start-up per row: store a choice or none, set the system language, register the
// asset, then read back the language, the stored key and whether a warning was logged.
TEST_F(LocalizationTest, TheLanguageComesFromTheStoredChoiceElseTheSystemLanguageElseTheDefault) {
    axe_test::ExpectWarning("Language [ french ] not found");
    axe_test::ExpectWarning("Language [ klingon ] not found");
    struct Case {
        SystemLanguage system;
        std::optional<std::string> stored;
        std::string assetDefault;
        std::string expected;
        bool warns;
    };
    // For French with the default "Deutsch", "french" is not found, a warning is logged, and the
    // default resolves through the alias to "german". With "klingon" stored the result is the
    // default English although the system language, German, is listed: a stored choice that cannot
    // be resolved goes to the default, not to the system language.
    const Case cases[] = {
        {SystemLanguage::German, std::nullopt, "english", "german", false},
        {SystemLanguage::Unknown, std::nullopt, "english", "english", false},   // unknown counts as English
        {SystemLanguage::French, std::nullopt, "english", "english", true},     // not in the asset
        {SystemLanguage::French, std::nullopt, "Deutsch", "german", true},      // the default by alias
        {SystemLanguage::English, std::string("de"), "english", "german", false},  // a stored alias
        {SystemLanguage::German, std::string("klingon"), "english", "english", true},  // no longer listed
        {SystemLanguage::German, std::string("english"), "english", "english", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(platform::ToString(c.system)) + " stored " + c.stored.value_or("-"));
        Quorvel::GameRegistry fresh;  // a first start for every case
        fresh.SetPreferenceStore(&prefs);
        Quorvel::Game::SetCore(&fresh);
        // A start writes its result to this key, as the check below shows. Without the delete, the
        // language of the previous case would count as the stored choice of this one.
        platform::PlayerPrefs::DeleteKey(Localization::kLanguageKey);
        if (c.stored) platform::PlayerPrefs::SetString(Localization::kLanguageKey, *c.stored);
        platform::Application::SetSystemLanguage(c.system);
        // Cleared just before the asset goes in, so Warned() sees the lines of this case alone.
        log->Clear();
        fresh.Add(std::static_pointer_cast<platform::Object>(SmallAsset(c.assetDefault)));
        auto loc = fresh.Get<Localization>();
        ASSERT_TRUE(loc);
        EXPECT_EQ(loc->CurrentLanguage().key, c.expected);
        // The resolved key is written back, not the name that led to it: a stored "de" becomes
        // "german".
        EXPECT_EQ(platform::PlayerPrefs::GetString(Localization::kLanguageKey, ""), c.expected);
        EXPECT_EQ(Warned("not found. Set default language"), c.warns);
        // The registry of this case dies at the end of the iteration, so the global pointer goes
        // back to the fixture's one first.
        Quorvel::Game::SetCore(&core);
    }
}

// With German set, a missing text goes through two steps: the text of the default language, then
// the key itself. Naming the language in the call skips the first step, so "only_german" asked for
// in English gives its key.
TEST_F(LocalizationTest, MissingTextsFallBackToTheDefaultLanguageThenToTheKey) {
    axe_test::ExpectError("Language [ klingon ] not found");
    platform::Application::SetSystemLanguage(SystemLanguage::German);
    auto loc = Start();
    EXPECT_EQ(loc->Get("back"), "Zurück");
    EXPECT_EQ(loc->Get("wave"), "Wave");          // no German text: the English one
    EXPECT_EQ(loc->Get("no_such_key"), "no_such_key");
    EXPECT_EQ(loc->Get("english", "only_german"), "only_german");  // a named language does not fall back
    EXPECT_EQ(loc->Get("de", "back"), "Zurück");
    log->Clear();
    // An unknown language is no hard failure: the key comes back and one error line is logged,
    // which is compared in full, trailing space included.
    EXPECT_EQ(loc->Get("klingon", "back"), "back");
    ASSERT_EQ(log->Lines(LogChannel::Error).size(), 1u);
    EXPECT_EQ(log->Lines(LogChannel::Error)[0], "Language [ klingon ] not found. ");
    EXPECT_TRUE(loc->Exists("wave"));
    // Keys are case-sensitive, and "Wave" is merely the English text of the key "wave".
    EXPECT_FALSE(loc->Exists("Wave"));
}

TEST_F(LocalizationTest, ParametersFillTheNumberedPlaceholders) {
    axe_test::ExpectWarning("has no parameter 2");
    platform::Application::SetSystemLanguage(SystemLanguage::English);
    auto loc = Start();
    EXPECT_EQ(loc->Get("score_line", {"Score", "42"}), "Score: 42");
    loc->Set("german");
    EXPECT_EQ(loc->Get("score_line", {"Stand", "7"}), "Stand: 7 Punkte");
    // Traced: {1} gives "b", {0} gives "a", and the doubled braces give single ones without a
    // replacement, so the result is "ba{0}".
    EXPECT_EQ(Localization::Format("{1}{0}{{0}}", {"a", "b"}), "ba{0}");
    // What follows the colon is accepted as part of the placeholder and leaves the text "100" as
    // it is.
    EXPECT_EQ(Localization::Format("{0:0}%", {"100"}), "100%");
    EXPECT_EQ(Localization::Format("{2} left", {"a"}), "{2} left");  // no such parameter: kept, with a warning
    EXPECT_TRUE(Warned("has no parameter 2"));
    // A placeholder without a number and an unclosed brace are copied through unchanged.
    EXPECT_EQ(Localization::Format("{x} {", {"a"}), "{x} {");
}

// Setting the language that is already current still notifies. Set() takes a key, a system
// language or an entry of Languages(), and returns the language now in use.
TEST_F(LocalizationTest, SettingALanguageAlwaysNotifiesAndStoresIt) {
    platform::Application::SetSystemLanguage(SystemLanguage::English);
    auto loc = Start();
    int notified = 0;
    loc->OnLocalize().Add(std::function<void()>([&] { ++notified; }));
    loc->Set("english");  // the same language
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(loc->Set(SystemLanguage::German).key, "german");
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(platform::PlayerPrefs::GetString(Localization::kLanguageKey, ""), "german");
    // Entry 0 is English because the languages keep the order of the asset.
    EXPECT_EQ(loc->Set(loc->Languages()[0]).key, "english");
}

// The reverse lookup searches the texts of the current language and hands its input back when
// nothing matches. A caller therefore cannot tell from the result alone whether a text was
// unknown.
TEST_F(LocalizationTest, FindKeyTurnsATextOfTheCurrentLanguageIntoItsKey) {
    platform::Application::SetSystemLanguage(SystemLanguage::German);
    auto loc = Start();
    EXPECT_EQ(loc->FindKey("back"), "back");      // a key is its own key
    EXPECT_EQ(loc->FindKey("Zurück"), "back");
    EXPECT_EQ(loc->FindKey("Back"), "Back");      // English text while German is set: unchanged
    EXPECT_EQ(loc->FindKey("anything"), "anything");
}

TEST_F(LocalizationTest, TheTextComponentShowsTheKeyInTheLanguageAndFollowsChanges) {
    platform::Application::SetSystemLanguage(SystemLanguage::German);
    // This label exists before the module does. It shows that the component copes with a missing
    // module for some frames and catches up once the module is there.
    auto* early = platform::GameObject::Create<platform::RectTransform>("Early")->AddComponent<platform::Text>();
    early->text = "Back";  // shown as typed until the module comes
    early->gameObject()->AddComponent<Quorvel::Localization::Localize>()->key = "back";
    Step();
    EXPECT_EQ(early->text, "Back");
    auto loc = Start();
    auto* go = platform::GameObject::Create<platform::RectTransform>("Label");
    auto* text = go->AddComponent<platform::Text>();
    auto* localize = go->AddComponent<Quorvel::Localization::Localize>();
    localize->key = "back";
    localize->format = Quorvel::Localization::Localize::Format::Upper;
    auto* typed = platform::GameObject::Create<platform::RectTransform>("Typed");
    auto* typedText = typed->AddComponent<platform::Text>();
    typedText->text = "Zurück";  // typed in the scene: its key is found from the text
    typed->AddComponent<Quorvel::Localization::Localize>();
    // The frame lets the new components start and the early label find the module. Language
    // changes after that need no frame: the texts below are checked right after Set().
    Step();
    // The upper-casing has to handle UTF-8, since "ü" becomes "Ü".
    EXPECT_EQ(text->text, "ZURÜCK");
    EXPECT_EQ(typedText->text, "Zurück");
    EXPECT_EQ(early->text, "Zurück");
    loc->Set("english");
    EXPECT_EQ(text->text, "BACK");
    // The key found from the typed German text is kept, so the label can follow the switch to
    // English, where "Zurück" itself would match nothing.
    EXPECT_EQ(typedText->text, "Back");

    go->SetActive(false);  // switched off: no longer follows, caught up when switched on
    loc->Set("german");
    EXPECT_EQ(text->text, "BACK");
    go->SetActive(true);
    EXPECT_EQ(text->text, "ZURÜCK");
}

// The asset the game ships: it loads, and every key has a text in every language.
TEST_F(LocalizationTest, TheShippedAssetHasEveryTextInEveryLanguage) {
    // The type is registered and the root set before the load. The resource settings are reset
    // right after it, and the checks go on with the loaded asset.
    platform::Resources::RegisterType<DataLocalization>();
    platform::Resources::SetRoot(AXE_ASSETS_DIR "/Resources");
    auto data = platform::Resources::Load<DataLocalization>("DataLocalization");
    platform::Resources::ResetForTests();
    ASSERT_TRUE(data);
    ASSERT_GE(data->languages.size(), 2u);
    // Find() gives an index into the languages, so the default language has to be the first entry.
    EXPECT_EQ(data->Find(data->defaultLanguage), 0);
    for (const auto& word : data->words) {
        // Texts are matched to languages by position, so a missing or extra one would shift or
        // drop a translation. The check has to stop here before the texts are looked at one by
        // one.
        ASSERT_EQ(word.translations.size(), data->languages.size()) << word.key;
        for (const auto& text : word.translations) EXPECT_FALSE(text.empty()) << word.key;
    }
    // Keys are looked up exactly as spelled here, so renaming one means changing the asset as
    // well.
    for (const char* key : {"wave", "current_score", "best_score", "barricads", "annigilations", "ads_consent_title",
                            "ads_consent_main", "ads_consent_agree", "ads_consent_accept", "ads_consent_denied", "UserCancelled"})
        EXPECT_TRUE(data->Exist(key)) << key;
}

}  // namespace
