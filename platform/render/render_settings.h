#pragma once
// What every camera draws around the scene's objects: a sky gradient behind them and distance
// fog over them. The fog takes the sky's horizon colour, so a field that ends short of the
// horizon fades into the sky instead of ending in an edge. Engine::Reset restores the defaults
// (no sky, no fog).

#include <glm/vec3.hpp>

namespace platform {

struct SkyGradient {
    /// Off: cameras clear to their own backgroundColor.
    bool enabled = false;
    /// Straight up.
    glm::vec3 zenith{0.28f, 0.5f, 0.86f};
    /// At the horizon and everywhere below it; also the fog's colour.
    glm::vec3 horizon{0.78f, 0.86f, 0.93f};
    /// How high the sky turns fully into the zenith's colour, as the sine of the elevation
    /// (0..1); lower brings the blue down toward the horizon.
    float zenithHeight = 0.35f;
};

struct DistanceFog {
    bool enabled = false;
    /// Distances along the camera's view: clear nearer than `start`, fully fogged beyond `end`.
    float start = 20.0f;
    float end = 60.0f;
};

class RenderSettings {
public:
    /// The sky every camera that clears its colour draws behind the scene.
    static const SkyGradient& sky();
    /// Takes effect from the next frame drawn; kept until changed or the engine is reset.
    static void SetSky(const SkyGradient& sky);
    /// The fog over every lit mesh, line, particle and shadow.
    static const DistanceFog& fog();
    /// As SetSky. A fog whose end is not beyond its start draws no fog.
    static void SetFog(const DistanceFog& fog);
    /// The colour fog fades to for a camera with this background: the sky's horizon when the
    /// sky is on, else the background.
    static glm::vec3 FogColor(const glm::vec3& cameraBackground);
};

}  // namespace platform
