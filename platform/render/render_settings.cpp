/*
 * Holds one sky and one fog for all cameras in a single static object, reached through Current.
 */
#include "platform/render/render_settings.h"

#include "platform/frame/engine.h"

namespace platform {
namespace {

struct Settings {
    SkyGradient sky;
    DistanceFog fog;
};

Settings& Current() {
    static Settings settings;
    // Being static, this registers the reset hook once, on first use; until then the settings are
    // at their defaults anyway.
    static const int hook = Engine::AddResetHook([] { settings = Settings(); });
    (void)hook;
    return settings;
}

}  // namespace

const SkyGradient& RenderSettings::sky() { return Current().sky; }
void RenderSettings::SetSky(const SkyGradient& sky) { Current().sky = sky; }
const DistanceFog& RenderSettings::fog() { return Current().fog; }
void RenderSettings::SetFog(const DistanceFog& fog) { Current().fog = fog; }

glm::vec3 RenderSettings::FogColor(const glm::vec3& cameraBackground) {
    return Current().sky.enabled ? Current().sky.horizon : cameraBackground;
}

}  // namespace platform
