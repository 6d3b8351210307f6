// The options record's stored text and the watcher that announces changes.

#include <gtest/gtest.h>

#include <string>

#include "framework/core/application_events.h"
#include "framework/core/game.h"
#include "framework/core/game_events.h"
#include "framework/core/game_ticks.h"
#include "framework/services/data_options.h"
#include "framework/services/processing_options.h"
#include "platform/app/debug.h"
#include "tests/framework/core/core_fixture.h"
#include "tests/support/log_expectations.h"

namespace {

using Quorvel::DataOptions;
using Quorvel::Game;

// Compared as exact text, so the order of the keys and the way numbers are written matter. A new
// option or another default has to be entered here too.
constexpr const char* kDefaults =
    R"({"_soundMute":false,"_soundVolume":1.0,"_musicMute":false,"_musicVolume":1.0,"_vibration":true,)"
    R"("_notifications":true,"_purchased":false,"_privacyDataConsent":0})";

class DataOptionsTest : public axe_test::CoreTest {};

// Follows the record through its stored form: defaults as text, a save after two changes, then a
// new record read from a partial text.
TEST_F(DataOptionsTest, StoredTextHasTheEightKeysInOrderAndReadsBackPartially) {
    axe_test::ExpectWarning("Json: field");
    auto options = core.Add<DataOptions>();
    EXPECT_EQ(options->GetName(), "Quorvel.DataOptions");
    EXPECT_EQ(options->ToJsonText(), kDefaults);
    // Registering the record is enough to make it the one that Game::Options() returns.
    EXPECT_EQ(Game::Options(), options);

    options->SetSoundVolume(0.25f);
    options->SetPrivacyDataConsent(Quorvel::PrivacyDataConsent::Denied);
    // Writes the record to the preference store under its name. The consent is stored as a number,
    // so Denied appears as 3.
    core.SaveSessions();
    EXPECT_EQ(prefs.values["Quorvel.DataOptions"],
              R"({"_soundMute":false,"_soundVolume":0.25,"_musicMute":false,"_musicVolume":1.0,"_vibration":true,)"
              R"("_notifications":true,"_purchased":false,"_privacyDataConsent":3})");

    // Keys absent from a stored text keep the constructor's values; a wrong-typed one is skipped.
    platform::LogCapture log;
    // Must be in the store before Add(), because a record is filled from it when it is registered,
    // not when it is constructed.
    prefs.values["Quorvel.DataOptions"] = R"({"_musicMute":true,"_soundVolume":"loud","_purchased":true})";
    auto loaded = std::make_shared<DataOptions>();
    core.Add(loaded);
    EXPECT_TRUE(loaded->MusicMute());
    EXPECT_TRUE(loaded->Purchased());
    EXPECT_EQ(loaded->SoundVolume(), 1.0f);
    EXPECT_TRUE(loaded->Vibration());
    EXPECT_FALSE(loaded->IsDirty());  // loading is not a change
    EXPECT_TRUE(log.Contains(platform::LogChannel::Warning, "_soundVolume"));
}

// Registers events and ticks beside the options and the watcher, which checks the record during
// the frame's ticks and announces a change through the application event. Tests change the
// options, dispatch frames by hand and count the announcements.
class OptionsWatcherTest : public axe_test::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        core.Add<Quorvel::GameEvents>();
        core.Add<Quorvel::GameTicks>();
        options = core.Add<DataOptions>();
        watcher = Quorvel::Processing::ProcessingBase::Add<Quorvel::Processing::ProcessingOptions>();
        Game::Application().OnChangeOptions().Add([this](DataOptions& o) {
            ++notified;
            seen = &o;
        });
    }
    void TearDown() override {
        // The handler added in SetUp captures this fixture, so the events are reset before the
        // fixture goes away.
        Game::Application().Reset();
        CoreTest::TearDown();
    }
    std::shared_ptr<DataOptions> options;
    std::shared_ptr<Quorvel::Processing::ProcessingOptions> watcher;
    int notified = 0;
    DataOptions* seen = nullptr;
};

// Setters just mark the record as changed. The watcher looks at the mark once per frame, so two
// changes before a frame give one notification, and announcing clears the mark.
TEST_F(OptionsWatcherTest, ChangesInAFrameGiveOneNotificationAfterTheTicks) {
    core.DispatchFrame(0.016f);
    EXPECT_EQ(notified, 0);

    options->SetSoundVolume(0.5f);
    options->SetSoundVolume(0.4f);
    EXPECT_EQ(notified, 0);  // nothing before the frame's ticks
    core.DispatchFrame(0.016f);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(seen, options.get());
    EXPECT_FALSE(options->IsDirty());

    options->SetVibration(options->Vibration());  // the same value still counts as a change
    core.DispatchFrame(0.016f);
    EXPECT_EQ(notified, 2);
    // A frame without a change adds nothing, which shows that the mark was cleared by the previous
    // one.
    core.DispatchFrame(0.016f);
    EXPECT_EQ(notified, 2);
}

// Clearing the core empties the tick lists but keeps the watcher registered, and the next
// activation makes it tick again.
TEST_F(OptionsWatcherTest, StaysRegisteredAcrossSceneEndsAndWatchesAgainAfterActivation) {
    EXPECT_EQ(core.GetAll<Quorvel::Processing::ProcessingOptions>().size(), 1u);
    core.Activate();
    core.Clear();  // scene end: the tick lists are emptied
    EXPECT_TRUE(core.Contains(watcher.get()));

    // Changed while nothing ticks: the mark stays on the record until the watcher runs again, so
    // the change is delayed and not lost.
    options->SetMusicMute(true);
    core.DispatchFrame(0.016f);
    EXPECT_EQ(notified, 0);  // between scenes nothing ticks

    core.Activate();
    core.DispatchFrame(0.016f);
    EXPECT_EQ(notified, 1);  // the change made between scenes is announced in the next one
}

}  // namespace
