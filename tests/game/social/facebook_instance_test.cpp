// The social SDK bootstrap across runs of the application over one data folder.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game/social/facebook_instance.h"
#include "platform/app/debug.h"
#include "platform/host/headless_host.h"
#include "platform/io/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdk/desktop_social_sdk.h"
#include "platform/sdk/test_social_sdk.h"
#include "tests/support/log_expectations.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::LogChannel;

// A file that can't be opened gives an empty string, so a search in the result fails the check
// instead of stopping the test.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Plays several runs of the application within one process. The data folder and an installed SDK
// outlive each Run, so stored values carry over and the test SDK's counters add up from run to
// run.
class FacebookInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { log = std::make_unique<platform::LogCapture>(); }
    void TearDown() override {
        // The host goes first, while the SDK, the registrations and the log capture that its
        // shutdown may touch are still in place. The log goes last.
        host.reset();
        platform::SocialSdk::Install(nullptr);
        platform::SceneManager::ClearRegistrations();
        platform::ClearBeforeFirstScene();
        log.reset();
    }

    /// One start of the application over the test's data folder, stepped a few frames.
    void Run(int frames = 3) {
        // The previous run is ended before anything is registered for the next one. Clearing first
        // keeps repeated calls from piling up scenes and start callbacks, and all registrations
        // must be in place before Start. With zero frames the host is started but not stepped,
        // which lets a test look at the state before the first frame.
        host.reset();
        platform::SceneManager::ClearRegistrations();
        platform::ClearBeforeFirstScene();
        platform::SceneManager::Register("Boot", [] {});
        platform::SceneManager::Register("Other", [] {});
        platform::SceneManager::SetFirstScene("Boot");
        platform::BeforeFirstScene(&FacebookInstance::Initialize);
        platform::HeadlessHost::Options options;
        options.dataDir = dir / "data";
        host = std::make_unique<platform::HeadlessHost>(options);
        host->Start();
        host->StepFrames(frames);
    }
    // The caller keeps a shared pointer to the installed SDK, to script its answers and read its
    // counters between runs.
    std::shared_ptr<platform::TestSocialSdk> InstallTestSdk() {
        auto sdk = std::make_shared<platform::TestSocialSdk>();
        platform::SocialSdk::Install(sdk);
        return sdk;
    }

    axetest::TempDir dir;
    std::unique_ptr<platform::LogCapture> log;
    std::unique_ptr<platform::HeadlessHost> host;
};

TEST_F(FacebookInstanceTest, FirstRunFetchesAndStoresTheLinkLaterRunsReadItBack) {
    for (std::string link : {"https://axe.example/invite?from=42", ""}) {
        SCOPED_TRACE(link);
        host.reset();  // its shutdown save would write the folder again
        std::filesystem::remove_all(dir / "data");
        log->Clear();
        // A new SDK for each pass starts the counters at zero, and the cleared log makes the count
        // of one below refer to this pass alone.
        auto sdk = InstallTestSdk();
        sdk->AnswerWithLink(link);
        Run();
        EXPECT_TRUE(FacebookInstance::Initialized);
        EXPECT_EQ(FacebookInstance::Deeplink, link);
        EXPECT_EQ(sdk->fetches(), 1);
        EXPECT_EQ(sdk->activations(), 1);
        EXPECT_EQ(log->Count(LogChannel::Info, "#DeepLinkCallback: " + link), 1);
        // Saved at once, not only when the application quits.
        EXPECT_NE(ReadFile(platform::PlayerPrefs::FilePath()).find("\"fdp\""), std::string::npos);

        // A different answer is prepared for the second run. Deeplink still holding the first
        // link, with fetches still at 1, proves that the value was read back from the preferences.
        // Initialisation and activation do happen again, so both of those counts reach 2.
        sdk->AnswerWithLink("https://axe.example/someone-else");
        Run();
        EXPECT_TRUE(FacebookInstance::Initialized);
        EXPECT_EQ(FacebookInstance::Deeplink, link);
        EXPECT_EQ(sdk->fetches(), 1);
        EXPECT_EQ(sdk->initCalls(), 2);
        EXPECT_EQ(sdk->activations(), 2);  // one per start
    }
}

TEST_F(FacebookInstanceTest, AFailedFetchStoresNothingAndIsAskedAgainNextRun) {
    axe_test::ExpectWarning("fetch failed (network unreachable)");
    auto sdk = InstallTestSdk();
    sdk->AnswerWithFailure("network unreachable");
    Run();
    EXPECT_FALSE(FacebookInstance::Initialized);
    // The absent key is what the next run has to go by: a failure stored as if it were an answer
    // would stop the link from being fetched again.
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(FacebookInstance::kDeeplinkKey));
    EXPECT_TRUE(log->Contains(LogChannel::Warning, "network unreachable"));

    sdk->AnswerWithLink("https://axe.example/late");
    Run();
    // The same SDK object serves both runs, so the count is one failed fetch plus one that
    // succeeded.
    EXPECT_EQ(sdk->fetches(), 2);
    EXPECT_TRUE(FacebookInstance::Initialized);
    EXPECT_EQ(platform::PlayerPrefs::GetString(FacebookInstance::kDeeplinkKey), "https://axe.example/late");
}

TEST_F(FacebookInstanceTest, ResumesReportActivationsOnlyOnceTheSdkIsReady) {
    axe_test::ExpectWarning("activate app on resume failed");
    auto sdk = InstallTestSdk();
    // Initialisation is held back, so the run's frames pass without the SDK becoming ready and the
    // pause and resume below have nothing to report to.
    sdk->HoldInitialization(true);
    Run();
    host->SetPause(true);
    host->SetPause(false);
    host->StepFrames(2);
    EXPECT_EQ(sdk->activations(), 0);
    EXPECT_FALSE(FacebookInstance::Initialized);

    ASSERT_TRUE(sdk->CompleteInitialization());
    // Completing the initialisation reports the first activation by itself, with no frame in
    // between. The earlier resume isn't made up for: the count is 1, not 2.
    EXPECT_EQ(sdk->activations(), 1);
    host->SetPause(true);
    host->Step();
    EXPECT_EQ(sdk->activations(), 1);  // a pause reports nothing
    host->SetPause(false);
    host->Step();
    EXPECT_EQ(sdk->activations(), 2);

    // An SDK that throws on a resume costs that one report, nothing more.
    sdk->FailActivation(true);
    host->SetPause(true);
    host->SetPause(false);
    host->Step();
    EXPECT_TRUE(host->isRunning());
    EXPECT_TRUE(log->Contains(LogChannel::Warning, "activate app on resume failed"));
    EXPECT_TRUE(log->Lines(LogChannel::Error).empty());
}

TEST_F(FacebookInstanceTest, DesktopSdkAnswersWithNoLinkAndTheObjectSurvivesSceneLoads) {
    Run();
    // This test installs no SDK, so Current gives the desktop one; the cast both checks that and
    // gives access to its counters.
    auto* desktop = dynamic_cast<platform::DesktopSocialSdk*>(&platform::SocialSdk::Current());
    ASSERT_NE(desktop, nullptr);
    EXPECT_TRUE(FacebookInstance::Initialized);
    EXPECT_EQ(FacebookInstance::Deeplink, "");
    EXPECT_TRUE(platform::PlayerPrefs::HasKey(FacebookInstance::kDeeplinkKey));
    EXPECT_EQ(log->Count(LogChannel::Info, "#DeepLinkCallback: "), 1);

    platform::SceneManager::LoadSceneAsync("Other");
    host->StepFrames(5);
    ASSERT_EQ(platform::SceneManager::GetActiveScene().name, "Other");
    EXPECT_NE(platform::GameObject::Find("Facebook"), nullptr);
    host->SetPause(true);
    host->SetPause(false);
    host->Step();
    // One activation from the start and one from the resume. The second shows that the object
    // still receives pause events after the scene change.
    EXPECT_EQ(desktop->activations(), 2);

    // A new run of the application starts the SDK over: ready again only once it has initialised.
    Run(0);
    EXPECT_FALSE(desktop->IsInitialized());
    host->StepFrames(2);
    EXPECT_TRUE(desktop->IsInitialized());
    // The pointer is still the object from the first run, so a count of 1 rather than 3 means that
    // its counter started over too.
    EXPECT_EQ(desktop->activations(), 1);
}

}  // namespace
