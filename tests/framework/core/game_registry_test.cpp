/*
 * Exercises the registry from first lookup to shutdown: creation, duplicates, module replacement,
 * activation, clearing, frame dispatch and the loading and saving of records. The lifecycle
 * objects write their name and the call they got into one vector that the fixture owns, so a test
 * compares the whole sequence of calls at once. Flags in the shared Game::State() decide which of
 * those calls an object gets at registration, and tests set them by hand or let Activate do it.
 * Stored records are checked through the fixture's in-memory prefs map, keyed by class name.
 */
#include "framework/core/game_registry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "framework/ads/dummy_game_module_ads.h"
#include "framework/core/application_events.h"
#include "framework/core/game_events.h"
#include "framework/core/game_events_extention.h"
#include "framework/core/game_ticks.h"
#include "platform/app/debug.h"
#include "tests/framework/core/core_fixture.h"
#include "tests/support/log_expectations.h"

namespace Probe {
// Stored record whose defaults matter: a key that is absent from the JSON leaves its field alone,
// so {"value":42} gives value 42 and text "default".
struct Record : Quorvel::DataSession {
    int value = 7;
    std::string text = "default";
    // ordered_json keeps insertion order. Plain json would sort the keys and put "text" first, and
    // the exact string comparison in the save test would fail.
    std::string ToJsonText() const override { return nlohmann::ordered_json{{"value", value}, {"text", text}}.dump(); }
    bool FromJsonText(std::string_view json) override {
        // With exceptions switched off, malformed text yields a discarded value instead of
        // throwing. That value is not an object either, so the next check turns away both broken
        // text and valid JSON of another kind, such as an array, before any field changes.
        auto j = nlohmann::ordered_json::parse(json, nullptr, false);
        if (!j.is_object()) return false;
        if (j.contains("value")) value = j["value"].get<int>();
        if (j.contains("text")) text = j["text"].get<std::string>();
        return true;
    }
};
}  // namespace Probe

namespace {

using axe_test::CoreTest;
using Probe::Record;
using platform::LogChannel;
using Quorvel::Game;
using Quorvel::LogLevel;

// Lacks ICreateOnRequest, so looking it up must give null rather than make one.
struct Plain : platform::Object {};
struct OnRequest : platform::Object, Quorvel::ICreateOnRequest {};

// Points at the running fixture's vector, because the lifecycle objects have no other way to reach
// it. It is used without a null check, so they may be called only inside a RegistryTest, after
// SetUp.
std::vector<std::string>* g_calls = nullptr;

struct Lifecycle : platform::Object, Quorvel::IAwake, Quorvel::IInitialize, Quorvel::IDisposable {
    explicit Lifecycle(std::string n = "x") : platform::Object(std::move(n)) {}
    void OnAwake() override { g_calls->push_back(name() + ".Awake"); }
    void OnInitialization() override { g_calls->push_back(name() + ".Init"); }
    void Dispose() override { g_calls->push_back(name() + ".Dispose"); }
};
// The IGlobal mark is the only difference from its base: such an object is still disposed by Clear
// but stays registered.
struct GlobalLifecycle : Lifecycle, Quorvel::IGlobal {
    using Lifecycle::Lifecycle;
};

class RegistryTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        g_calls = &calls;
    }
    std::vector<std::string> calls;
};

TEST_F(RegistryTest, LookupCreatesOnlyWhatIsCreatedOnRequest) {
    platform::LogCapture log;
    // At Info level, Verbose and Debug traces are held back. Verbose lets them through, so the
    // count of "Instance " lines below does not depend on the level they are printed at.
    Game::State().FrameworkLogLevel = LogLevel::Verbose;
    EXPECT_EQ(core.Get<Plain>(), nullptr);
    EXPECT_TRUE(core.Objects().empty());

    // The first Get creates the object. The second Get and the argument-free Add both hand back
    // that same one, which is why a single "Instance " line and a single entry are expected.
    auto made = core.Get<OnRequest>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(core.Get<OnRequest>(), made);
    EXPECT_EQ(core.Add<OnRequest>(), made);
    EXPECT_EQ(core.GetAll<OnRequest>().size(), 1u);
    EXPECT_EQ(log.Count(LogChannel::Info, "Instance "), 1);
    // A runtime-typed lookup of a class already seen by a typed one creates too.
    core.Remove(made);
    EXPECT_NE(core.Get(platform::Type::Of<OnRequest>()), nullptr);
}

// Adding the same pointer twice makes two entries, and each Remove takes one away and calls
// Dispose once. The object therefore still counts as contained after the first Remove and is
// disposed twice in all. No Init or Awake shows up because neither state flag is set.
TEST_F(RegistryTest, AddRegistersDuplicatesAndRemoveTakesOneOccurrence) {
    auto obj = std::make_shared<Lifecycle>("a");
    core.Add(obj);
    core.Add(obj);
    EXPECT_EQ(core.GetAll<Lifecycle>().size(), 2u);
    core.Remove(obj);
    EXPECT_TRUE(core.Contains(obj.get()));
    // An object is also found under the interfaces it implements, not just under its own class.
    EXPECT_TRUE(core.Contains(platform::Type::Of<Quorvel::IAwake>()));
    core.Remove(obj);
    EXPECT_FALSE(core.Contains(obj.get()));
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Dispose", "a.Dispose"}));
}

// A second ads module pushes the first out, unlike plain objects of one class, which may sit side
// by side. The listener was added to the old module only, so the count reaching 1 when the new one
// fires shows that listeners were moved, and the old module's empty list shows that they were not
// copied.
TEST_F(RegistryTest, ReplacingAModuleDisposesTheOldAndHandsListenersOver) {
    auto events = core.Add<Quorvel::GameEvents>();
    auto dummy = core.Add<Quorvel::Dummies::DummyGameModuleAds>();
    auto ticks = core.Add<Quorvel::GameTicks>();
    int shown = 0;
    dummy->OnShow().Add([&](Quorvel::Modules::AdsBannerType) { ++shown; });

    auto real = std::make_shared<Quorvel::Dummies::DummyGameModuleAds>();
    core.Add(real);
    EXPECT_FALSE(core.Contains(dummy.get()));
    EXPECT_EQ(Game::Ads(), real);
    real->OnShow().Invoke(Quorvel::Modules::AdsBannerType::Interstitial);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(dummy->OnShow().Empty());

    // Removed modules stay reachable: only a replacement changes the module list.
    core.Remove(ticks);
    EXPECT_EQ(Game::Ticks(), ticks);
    EXPECT_EQ(Game::Events(), events);
}

// With no flag set, Add calls nothing. Initialized alone gives Init, and both flags give Init
// followed by Awake. Objects added earlier are not caught up when a flag is set later, so "before"
// never appears in the list.
TEST_F(RegistryTest, InitializeAndAwakeAtRegistrationOnceTheStateSaysSo) {
    core.Add(std::make_shared<Lifecycle>("before"));
    EXPECT_TRUE(calls.empty());
    Game::State().Initialized = true;
    core.Add(std::make_shared<Lifecycle>("initialized"));
    Game::State().Awakened = true;
    core.Add(std::make_shared<Lifecycle>("awakened"));
    EXPECT_EQ(calls, (std::vector<std::string>{"initialized.Init", "awakened.Init", "awakened.Awake"}));
}

// Activation and disposal both run from the last registered to the first: g, a, b are added, and
// b, a, g are called. Clear disposes the global too but removes only the other two, and it resets
// Awakened so that the next Activate starts over.
TEST_F(RegistryTest, ActivateAwakensLastRegisteredFirstAndClearKeepsOnlyGlobals) {
    platform::LogCapture log;
    Game::State().FrameworkLogLevel = LogLevel::Info;
    core.Add(std::make_shared<GlobalLifecycle>("g"));
    core.Add(std::make_shared<Lifecycle>("a"));
    core.Add(std::make_shared<Lifecycle>("b"));
    core.Activate();
    EXPECT_TRUE(Game::State().Awakened);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Awake", "a.Awake", "g.Awake"}));
    // Trace puts a space after each argument, hence the one at the end.
    EXPECT_EQ(log.Lines(LogChannel::Info), (std::vector<std::string>{"Awake Framework "}));

    calls.clear();
    core.Clear();
    EXPECT_FALSE(Game::State().Awakened);
    EXPECT_EQ(calls, (std::vector<std::string>{"b.Dispose", "a.Dispose", "g.Dispose"}));
    ASSERT_EQ(core.Objects().size(), 1u);
    EXPECT_EQ(core.Objects()[0]->name(), "g");

    calls.clear();
    core.Activate();  // globals are awakened again at every activation
    EXPECT_EQ(calls, (std::vector<std::string>{"g.Awake"}));
}

// The scheduler itself stays registered through Clear, but disposing it drops its subscribers. The
// object t was only subscribed, never registered in core, so the frame that follows must not reach
// it.
TEST_F(RegistryTest, ClearDisposesTheTickSchedulerButKeepsIt) {
    auto ticks = core.Add<Quorvel::GameTicks>();
    struct T : platform::Object, Quorvel::ITick {
        int n = 0;
        void OnTick(float) override { ++n; }
    };
    auto t = std::make_shared<T>();
    ticks->Add(t);
    core.Clear();
    EXPECT_TRUE(core.Contains(ticks.get()));
    core.DispatchFrame(0.1f);
    EXPECT_EQ(t->n, 0);
}

// One frame runs the ticks, then the end ticks, then the events that were put off. An event sent
// from inside a tick is thus delivered in the same frame, after the end ticks. The two "event"
// entries are the one sent before any tick module existed and the one sent by OnTick.
TEST_F(RegistryTest, FrameDispatchRunsTicksEndTicksThenDeferredEvents) {
    struct Both : platform::Object, Quorvel::ITick, Quorvel::IEndTick {
        std::vector<std::string>* log = nullptr;
        Quorvel::Event<int>* ev = nullptr;
        void OnTick(float) override {
            log->push_back("tick");
            Quorvel::SendEvent(*ev, 1);
        }
        void OnEndTick() override { log->push_back("end"); }
    };
    Quorvel::Event<int> ev;
    ev.Add([&](int) { calls.push_back("event"); });
    auto both = std::make_shared<Both>();
    both->log = &calls;
    both->ev = &ev;

    core.Add<Quorvel::GameEvents>();
    // SendEvent only queues. The listener must not run here, nor in the frame below that has no
    // tick module.
    Quorvel::SendEvent(ev, 0);
    core.DispatchFrame(0.f);  // no tick module: nothing at all, the event waits
    EXPECT_TRUE(calls.empty());

    core.Add<Quorvel::GameTicks>()->Add(both);
    core.DispatchFrame(0.f);
    EXPECT_EQ(calls, (std::vector<std::string>{"tick", "end", "event", "event"}));
}


// The storage key is the class name with its namespace, joined by a dot. SaveSessions raises the
// prepare event before it turns records into text, so a change made by a listener ends up in what
// is stored. The store is flushed once.
TEST_F(RegistryTest, RecordsLoadAtRegistrationAndSaveAfterPreparing) {
    prefs.values["Probe.Record"] = R"({"value":42})";  // absent keys keep the constructor's values
    auto record = core.Add(std::make_shared<Record>());
    EXPECT_EQ(record->GetName(), "Probe.Record");
    EXPECT_EQ(record->value, 42);
    EXPECT_EQ(record->text, "default");

    Game::Application().OnPrepareSavingData().Add([&] { record->text = "prepared"; });
    core.SaveSessions();
    EXPECT_EQ(prefs.values["Probe.Record"], R"({"value":42,"text":"prepared"})");
    EXPECT_EQ(prefs.saves, 1);
    // The listener refers to the local record, so it has to go before that variable does.
    Game::Application().OnPrepareSavingData().Clear();
}

// A record that cannot be parsed keeps its defaults, and the raw text is copied under a separate
// key instead of being lost when the record is next written.
TEST_F(RegistryTest, UnreadableStoredTextKeepsDefaultsAndIsKeptAsideUnderAKeyOfItsOwn) {
    const std::string cases[] = {
        "{not json",
        R"({"value":42,"te)",                                   // cut short mid-text
        "{\"value\":" + std::string(75'000, '[') + "}",       // nested past any sense
    };
    // The key is the record's own key, ".corrupt-", eight digits, T, six digits and Z. The
    // optional "-n" tells apart copies made within the same second, as happens in this loop.
    const std::regex asideKey(R"(Probe\.Record\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
    std::set<std::string> asideKeys;
    axe_test::ExpectWarning("Stored Probe.Record is not valid JSON");
    for (const auto& text : cases) {
        // Cut to 40 characters because the last case is over 75,000 long.
        SCOPED_TRACE(text.substr(0, 40));
        platform::LogCapture log;
        prefs.values["Probe.Record"] = text;
        auto record = core.Add(std::make_shared<Record>());
        EXPECT_EQ(record->value, 7);
        EXPECT_TRUE(log.Contains(LogChannel::Warning, "Stored Probe.Record is not valid JSON"));
        std::string key;
        // Finds the copy by its content, which also proves that it was kept unchanged. The three
        // texts differ, so a round cannot pick up the copy of an earlier one.
        for (const auto& [k, v] : prefs.values)
            if (v == text && k != "Probe.Record") key = k;
        ASSERT_FALSE(key.empty());
        EXPECT_TRUE(std::regex_match(key, asideKey)) << key;
        EXPECT_TRUE(log.Contains(LogChannel::Warning, "'" + key + "'"));
        asideKeys.insert(key);
        // Leaves no old Record behind when the next round registers a fresh one.
        core.Remove(record);
    }
    EXPECT_EQ(asideKeys.size(), 3u);  // none overwrote another, even within one second

    core.SaveSessions();  // the record is saved afresh; what was kept aside stays
    for (const auto& key : asideKeys) EXPECT_TRUE(prefs.values.contains(key));
}

// One trace level, the log channel it should come out on, and whether it passes the filter at all.
struct TraceCase {
    LogLevel level;
    LogChannel channel;
    bool printed;
};

TEST_F(RegistryTest, TracePrintsUpToTheLogLevelOnItsChannel) {
    axe_test::ExpectWarning("Awake Framework");
    axe_test::ExpectError("Awake Framework");
    axe_test::ExpectError("a  3 0.5 true ");
    Game::State().FrameworkLogLevel = LogLevel::Info;
    const TraceCase cases[] = {{LogLevel::Verbose, LogChannel::Info, false},
                               {LogLevel::Debug, LogChannel::Info, false},
                               {LogLevel::Info, LogChannel::Info, true},
                               {LogLevel::Warning, LogChannel::Warning, true},
                               {LogLevel::Error, LogChannel::Error, true}};
    for (const auto& c : cases) {
        // A new capture for each level, so the entry count covers this one call.
        platform::LogCapture log;
        Game::Trace(c.level, "Awake Framework");
        auto entries = log.Entries();
        ASSERT_EQ(entries.size(), c.printed ? 1u : 0u) << static_cast<int>(c.level);
        if (c.printed) {
            EXPECT_EQ(entries[0].channel, c.channel);
            EXPECT_EQ(entries[0].text, "Awake Framework ");
        }
    }
    platform::LogCapture log;
    const platform::Object* none = nullptr;
    // A null object prints as empty text but still gets its space, which explains the two spaces
    // between "a" and "3" in the expected line.
    Game::Trace(LogLevel::Error, "a", none, 3, 0.5f, true);
    EXPECT_EQ(log.Lines(LogChannel::Error), (std::vector<std::string>{"a  3 0.5 true "}));
}

}  // namespace
