/*
 * Checks how the fog colour is chosen from shared render settings: the caller's background while
 * no sky is set, the sky's horizon once one is enabled.
 */
#include "platform/render/render_settings.h"

#include <gtest/gtest.h>

#include "platform/frame/engine.h"
#include "tests/support/headless_test.h"

using namespace platform;

class RenderSettingsTest : public axe_test::HeadlessTest {};

// Fog that is not the colour behind the field would draw the very edge it is there to hide.
TEST_F(RenderSettingsTest, FogTakesTheSkysHorizonOrTheCamerasBackgroundAndAResetForgetsBoth) {
    const glm::vec3 background(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(RenderSettings::FogColor(background), background);

    SkyGradient sky;
    sky.enabled = true;
    sky.horizon = {0.9f, 0.8f, 0.7f};
    RenderSettings::SetSky(sky);
    DistanceFog fog;
    fog.enabled = true;
    fog.start = 5;
    fog.end = 9;
    RenderSettings::SetFog(fog);
    EXPECT_EQ(RenderSettings::FogColor(background), sky.horizon);
    EXPECT_FLOAT_EQ(RenderSettings::fog().end, 9.0f);

    // The settings are static and would otherwise outlive a game session. Resetting the engine has
    // to switch both off, which makes the background count again.
    Engine::Get().Reset();
    EXPECT_FALSE(RenderSettings::sky().enabled);
    EXPECT_FALSE(RenderSettings::fog().enabled);
    EXPECT_EQ(RenderSettings::FogColor(background), background);
}
