#pragma once
// The desktop video service's hidden object: counts its delays in real time, draws the video
// overlay and holds the shield that keeps the game's interface from taking clicks under it.

#include <memory>

#include "platform/core/object.h"
#include "platform/scene/script.h"

namespace platform {
class GameObject;
class Texture2D;
}  // namespace platform

namespace platform::sdk {

class DesktopVideoAds;

class DesktopVideoAdsView : public Script {
public:
    /// Not owned; the service outlives its view or destroys it first.
    DesktopVideoAds* service = nullptr;

    /// Puts the full-screen input shield up or takes it down.
    void SetShield(bool up);

protected:
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    Ref<GameObject> _shield;
    std::shared_ptr<Texture2D> _back, _tile, _bar, _barFill;
};

}  // namespace platform::sdk
