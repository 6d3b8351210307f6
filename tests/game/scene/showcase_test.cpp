// The engine showcase played headless at the desktop window's size: what the panel's widgets
// do when pressed, and where taps on the scene burst.

#include <gtest/gtest.h>

#include <memory>

#include "game/scene/showcase.h"
#include "platform/app/debug.h"
#include "platform/audio/audio_mixer.h"
#include "platform/host/headless_host.h"
#include "platform/input/key_code.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

using namespace platform;

class ShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::ClearRegistrations();
        Sources::RegisterShowcase();
        HeadlessHost::Options options;
        options.firstScene = "Showcase";
        options.screenWidth = 540;
        options.screenHeight = 960;
        options.runBeforeFirstScene = false;
        host = std::make_unique<HeadlessHost>(options);
        host->Start();
        host->Step();
    }
    void TearDown() override {
        host.reset();
        SceneManager::ClearRegistrations();
    }
    void ClickAt(glm::vec2 p) {
        host->Click(p);
        host->StepFrames(2);
    }
    static ParticleSystem* Burst() { return GameObject::Find("Burst")->GetComponent<ParticleSystem>(); }

    LogCapture log;
    std::unique_ptr<HeadlessHost> host;
};

TEST_F(ShowcaseTest, TheButtonPlaysASoundAndTheSliderSetsTheBarOverTheRobot) {
    const int voices = AudioMixer::Main().voiceCount();
    ClickAt({270, 960 - 777});  // the button, in the panel's upper half
    EXPECT_EQ(AudioMixer::Main().voiceCount(), voices + 1);
    EXPECT_TRUE(Burst()->particles().empty());  // a press on the UI bursts nothing

    auto* slider = GameObject::Find("Slider")->GetComponent<Slider>();
    host->Click({70 + 400 * 0.25f, 960 - 882});  // a quarter along the track
    host->StepFrames(2);
    EXPECT_NEAR(slider->value(), 0.25f, 0.02f);
    auto* bar = GameObject::Find("Bar")->transform().Find("Fill")->gameObject()->GetComponent<Image>();
    EXPECT_NEAR(bar->fillAmount, slider->value(), 1e-6f);
}

TEST_F(ShowcaseTest, ATapOnTheGroundBurstsSparksWhereItMeetsTheGround) {
    const glm::vec2 tap{120, 960 - 450};
    host->TouchDown(0, tap);
    host->Step();
    ParticleSystem* burst = Burst();
    ASSERT_FALSE(burst->particles().empty());
    const glm::vec3 at = burst->transform()->position();
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    const glm::vec3 seen = Camera::main()->WorldToScreenPoint(at);
    EXPECT_NEAR(seen.x, tap.x, 0.5f);
    EXPECT_NEAR(seen.y, tap.y, 0.5f);
    host->TouchUp(0, tap);
    host->Step();
}

TEST_F(ShowcaseTest, ATapOnTheSkyBurstsNothing) {
    // Straight up, and just above the ground's far edge, where a ray still falls but misses it.
    const glm::vec3 farEdge = Camera::main()->WorldToScreenPoint({0, 0, 75});  // the ground runs to z 75, into the fog
    ASSERT_LT(farEdge.y + 12, 960 - 80);  // the far edge shows under the banner, sky above it
    for (const glm::vec2 tap : {glm::vec2{270, 960 - 100}, glm::vec2{270, farEdge.y + 12}}) {
        SCOPED_TRACE(tap.y);
        host->TouchDown(0, tap);
        host->Step();
        EXPECT_TRUE(Burst()->particles().empty());
        host->TouchUp(0, tap);
        host->Step();
    }
}

TEST_F(ShowcaseTest, EscapeIsBackAndLeavesTheShowcase) {
    ASSERT_TRUE(host->isRunning());
    host->PressKey(KeyCode::Escape);
    host->StepFrames(3);
    EXPECT_FALSE(host->isRunning());
}
