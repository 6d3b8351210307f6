// The show/hide protocol of screens and windows: instant without clips, cancelled hides, real
// time under a stopped game clock, the idle clip and the opening sound.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/game.h"
#include "framework/sounds/i_game_sound.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_curve.h"
#include "platform/ui/canvas_group.h"
#include "tests/framework/ui/framework_ui_fixture.h"

namespace {

using axe_test::PlainWindow;
using axe_test::ScreenA;
using axe_test::WindowOne;
using UiState = Quorvel::UI::Core::GameUiComponent::UiState;

// Stands in for the sound module: records what was asked for and what the window was doing then.
class SoundProbe : public platform::Object, public Quorvel::Modules::IGameSound {
public:
    std::vector<std::string> played;
    Quorvel::UI::Core::GameUiComponent* watched = nullptr;
    // Gains one entry per recorded play while a component is watched, so with watched set
    // beforehand it lines up with the played names.
    std::vector<UiState> stateAtPlay;

    // Names the interface the probe serves, so that once added to the game it is found as the
    // sound service.
    platform::Type ServiceInterface() const override { return platform::Type::Of<Quorvel::Modules::IGameSound>(); }
    std::shared_ptr<platform::AudioClip> Get(const std::string&) override { return nullptr; }
    float Play(const std::string& clip) override {
        played.push_back(clip);
        if (watched) stateAtPlay.push_back(watched->State());
        return 0;
    }
    // Forwards to the overload above, so a play with a volume is recorded once as well.
    float Play(const std::string& clip, float) override { return Play(clip); }
    void Play(const std::shared_ptr<platform::AudioClip>&, float) override {}
    void ResetConsistentClip(const std::string&) override {}
    void PlayMusic(const std::string&) override {}
    void PlayMusic(const std::string&, float) override {}
    void StopMusic() override {}
    void StopMusic(float) override {}
};

class GameUiComponentTest : public axe_test::FrameworkUiTest {};

TEST_F(GameUiComponentTest, WithoutClipsShowAndHideHappenWithinTheCall) {
    auto* w = Add<PlainWindow>("W");  // default clips off: the module's defaults do not apply
    StartUi();
    w->Show();
    // No frame is run between the call and the check, so a show spread over frames would fail
    // here.
    EXPECT_EQ(w->State(), UiState::Shown);
    EXPECT_TRUE(w->Canvas()->interactable);
    int completions = 0;
    w->Hide([&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(w->gameObject()->activeSelf());
    EXPECT_EQ(calls.Take(), (std::vector<std::string>{"W.OnShow", "W.Shown", "W.OnHide", "W.Hidden"}));
}

TEST_F(GameUiComponentTest, AShowDuringAHideCancelsItAndItsCompletionNeverRuns) {
    auto* w = Add<WindowOne>("W");
    StartUi();
    w->Show();
    Settle();
    int completions = 0;
    w->Hide([&] { ++completions; });
    // Three frames are too few for the default hide clip to end, which leaves a hide to cancel.
    StepFrames(3);
    ASSERT_EQ(w->State(), UiState::Hiding);
    w->Show();
    // Long enough for the cancelled hide to have ended as well, so a count of zero means its
    // completion was dropped and not merely late.
    Settle();
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(w->gameObject()->activeSelf());
    EXPECT_EQ(w->State(), UiState::Shown);
}

TEST_F(GameUiComponentTest, ClipsRunOnRealTimeWhileTheGameIsStopped) {
    auto* w = Add<WindowOne>("W");
    StartUi();
    // Only the game clock stops; the host still advances real time. TearDown sets the scale back
    // to 1 for later tests.
    platform::Time::SetTimeScale(0);
    w->Show();
    // The test gives the window no clip, so this is the module's default, and the half follows its
    // length if that changes.
    const float half = w->ClipShow->length() * 0.5f;
    host->AdvanceSeconds(half);
    EXPECT_EQ(w->State(), UiState::Showing);
    const float alpha = w->Canvas()->alpha;
    EXPECT_GT(alpha, 0.3f);  // eased out: past half way at half time
    EXPECT_LT(alpha, 1.0f);
    // The extra 0.1 s allows for whole frames not adding up to the exact clip length.
    host->AdvanceSeconds(half + 0.1f);
    EXPECT_EQ(w->State(), UiState::Shown);
    EXPECT_FLOAT_EQ(w->Canvas()->alpha, 1.0f);
    EXPECT_FLOAT_EQ(w->transform()->localScale().x, 1.0f);
}

TEST_F(GameUiComponentTest, ALoopingActiveClipPlaysUntilTheNextHide) {
    auto* w = Add<WindowOne>("W");
    auto pulse = std::make_shared<platform::AnimationClip>("Pulse");
    pulse->wrapMode = platform::WrapMode::Loop;
    // The width goes from 1 to 1.1 and back within one second; equal ends keep the loop from
    // jumping.
    pulse->SetCurve("", platform::AnimatedProperty::LocalScaleX, platform::AnimationCurve::Polyline({{0, 1}, {0.5f, 1.1f}, {1, 1}}));
    w->ClipActive = pulse;
    StartUi();
    w->Show();
    // Covers the show clip and more than one round of the pulse, so a clip that played once would
    // have stopped by now.
    host->AdvanceSeconds(3);
    auto* player = w->GetComponent<platform::Animation>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying("Active"));
    w->Hide();
    // Checked without a frame in between: Hide itself must stop the loop, as the pulse would
    // otherwise run alongside the hide clip.
    EXPECT_FALSE(player->IsPlaying("Active"));
    Settle();
    EXPECT_FALSE(w->gameObject()->activeSelf());
}

TEST_F(GameUiComponentTest, TheOpeningSoundIsAskedForOnceTheShowClipHasStartedAndOnlyWhenNamed) {
    auto sound = std::make_shared<SoundProbe>();
    // The game is already awake at this point, so the probe is in place before either component is
    // shown.
    Quorvel::Game::Add(std::static_pointer_cast<platform::Object>(sound));
    auto* named = Add<WindowOne>("Named");
    auto* silent = Add<ScreenA>("Silent");
    named->OpenSoundEffect = "window_open";
    // The probe reads the window's state inside Play, which records the order of the two steps and
    // not just the outcome.
    sound->watched = named;
    StartUi();
    // Has no sound named, so it must leave no entry in the list, not even an empty one.
    silent->Show();
    named->Show();
    EXPECT_EQ(sound->played, (std::vector<std::string>{"window_open"}));
    EXPECT_EQ(sound->stateAtPlay, (std::vector<UiState>{UiState::Showing}));
    EXPECT_TRUE(named->GetComponent<platform::Animation>()->IsPlaying("Show"));
}

}  // namespace
