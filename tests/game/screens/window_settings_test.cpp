// The settings window: switches and sliders pressed with the mouse reach the sound module's
// sources at once and the saved options.

#include <gtest/gtest.h>

#include <vector>

#include "framework/localization/i_localization.h"
#include "framework/services/data_options.h"
#include "game/round/game.h"
#include "platform/audio/audio_source.h"
#include "platform/io/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/support/screens_fixture.h"

namespace Sources {
namespace {

class WindowSettingsTest : public axe_test::ScreensTest {
protected:
    // The sound module's two sources: effects first, then music.
    static std::vector<platform::AudioSource*> SoundSources() {
        platform::GameObject* host = nullptr;
        for (auto* source : platform::FindObjectsOfType<platform::AudioSource>(true))
            if (source->gameObject()->name().find("Sound") != std::string::npos) host = source->gameObject();
        return host ? host->GetComponents<platform::AudioSource>() : std::vector<platform::AudioSource*>{};
    }
    // Clicks a slider a fraction of the way along.
    void PressAlong(const std::string& path, float fraction) {
        platform::GameObject* go = Find(path);
        ASSERT_TRUE(go);
        const auto c = static_cast<platform::RectTransform&>(go->transform()).worldCorners();
        host->Click(glm::vec2(c[0].x + (c[2].x - c[0].x) * fraction, (c[0].y + c[2].y) * 0.5f));
        StepFrames(2);
    }
    static constexpr const char* kPanel = "WindowSettings/Panel";
};

TEST_F(WindowSettingsTest, ChangesReachTheMixerAtOnceAndAreSaved) {
    StartOnMenu();
    Press("ScreenMenu/Settings");
    ASSERT_TRUE(Shown("WindowSettings"));
    EXPECT_EQ(TextOf(std::string(kPanel) + "/Sound/Switch/Label"), "On");
    const auto sources = SoundSources();
    // An ASSERT, because the checks below index both sources.
    ASSERT_EQ(sources.size(), 2u);

    PressAlong(std::string(kPanel) + "/SoundVolume/Slider", 0.25f);
    PressAlong(std::string(kPanel) + "/MusicVolume/Slider", 0.75f);
    // Each switch is pressed once and so flips once. Sound is stored as a mute flag, so switching
    // it off gives true, while vibration and notifications become false.
    Press(std::string(kPanel) + "/Sound/Switch");
    Press(std::string(kPanel) + "/Vibration/Switch");
    Press(std::string(kPanel) + "/Notifications/Switch");
    auto options = Game::Options();
    EXPECT_TRUE(options->SoundMute());
    EXPECT_FALSE(options->MusicMute());
    EXPECT_NEAR(options->SoundVolume(), 0.25f, 0.03f);
    EXPECT_NEAR(options->MusicVolume(), 0.75f, 0.03f);
    EXPECT_FALSE(options->Vibration());
    EXPECT_FALSE(options->Notifications());
    EXPECT_EQ(TextOf(std::string(kPanel) + "/Sound/Switch/Label"), "Off");
    EXPECT_TRUE(sources[0]->mute());
    EXPECT_NEAR(sources[0]->volume(), 0.25f, 0.03f);
    // Music still plays here, which shows that the sound switch reached the effects source alone.
    EXPECT_FALSE(sources[1]->mute());

    Press(std::string(kPanel) + "/Music/Switch");
    EXPECT_TRUE(sources[1]->mute());

    Press(std::string(kPanel) + "/Language/Next");
    // One press of Next moves on to German, and the title of the open window is translated without
    // reopening it.
    EXPECT_EQ(TextOf(std::string(kPanel) + "/Language/Current"), "Deutsch");
    EXPECT_EQ(TextOf(std::string(kPanel) + "/Title"), "Einstellungen");

    Press(std::string(kPanel) + "/Close");
    EXPECT_FALSE(Shown("WindowSettings"));
    // Written when the window closed, not only at quit.
    const std::string saved = platform::PlayerPrefs::GetString("Quorvel.DataOptions", "");
    EXPECT_NE(saved.find("\"_soundMute\":true"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"_vibration\":false"), std::string::npos) << saved;

    // Opened again it shows what is set.
    Press("ScreenMenu/Settings");
    // "Aus" is the German "Off": the reopened window shows the saved mute state in the chosen
    // language.
    EXPECT_EQ(TextOf(std::string(kPanel) + "/Sound/Switch/Label"), "Aus");
    EXPECT_EQ(TextOf(std::string(kPanel) + "/Language/Current"), "Deutsch");
}

}  // namespace
}  // namespace Sources
