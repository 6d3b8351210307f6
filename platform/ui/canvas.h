#pragma once
// The root of a tree of UI elements. A screen-space overlay canvas covers the screen: its root
// rectangle is the screen divided by the scale factor, and its world units are pixels, so an
// element's world corners are screen positions. A world-space canvas is a rectangle in the 3D
// scene, hit through a camera. The object must be made with a RectTransform.

#include <cstdint>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {

class Camera;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Among root canvases of one kind, a higher order is drawn later and hit first.
    int sortingOrder = 0;
    /// The camera that world-space hits are cast from; empty: the main camera.
    Ref<Camera> worldCamera;

    /// Null when the object was not made with a RectTransform (logged at Awake).
    RectTransform* rectTransform() const;
    /// True when no enabled canvas sits above this one.
    bool isRootCanvas() const;
    /// The top-most enabled canvas at or above this one.
    Canvas* rootCanvas() const;
    /// Pixels per canvas unit of a root overlay canvas (from its CanvasScaler, else 1);
    /// 1 for world space.
    float scaleFactor() const;
    /// The camera to hit this canvas through: null for overlay, else worldCamera or the main
    /// camera (null when neither exists).
    Camera* eventCamera() const;
    /// Graphics under this canvas that are active and enabled, in draw order (parents first,
    /// then children in sibling order); a later one is drawn over an earlier one. Cached until
    /// the UI tree changes; the reference stays valid until then.
    const std::vector<Graphic*>& GraphicsInDrawOrder() const;
    std::uint64_t creationOrder() const { return creationIndex(); }

    /// Enabled root canvases in draw order: world space first, then overlays; each kind by
    /// sortingOrder, then creation order.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    /// Fits every root overlay canvas to the screen and its scaler. The event system calls it
    /// before hit-testing and the engine before drawing; cheap when nothing changed.
    static void UpdateAll();
    /// Bumped when a canvas is enabled or disabled; with RectTransform::hierarchyVersion it
    /// keeps graphics' canvas lookups current.
    static std::uint64_t registryVersion();

    // ---- engine side ----
    /// Forgets every enabled canvas (a reset engine drops objects without their OnDisable).
    static void ForgetAll();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FitToScreen();

    mutable std::vector<Graphic*> _drawOrder;
    mutable std::uint64_t _drawOrderVersion = 0;
};

}  // namespace platform
