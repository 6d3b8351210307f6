#pragma once
// A drag begun while the axe is away is not taken (the aiming ignores it as a whole); this
// answers it anyway: grey dots that fade where the finger went, and one soft refusing sound, so
// the player sees the game heard them and is waiting for the axe.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/object.h"
#include "platform/scene/script.h"
#include "platform/ui/event_handlers.h"

namespace platform {
class Image;
}

namespace Sources {

class RefusedDragCue : public platform::Script,
                       public platform::IBeginDragHandler,
                       public platform::IDragHandler,
                       public platform::IEndDragHandler {
public:
    // Set in the scene.
    /// The dots, used in turn; each one is a screen-space image.
    std::vector<platform::Ref<platform::Image>> m_dots;
    /// Screen distance between two dots, in pixels.
    float m_dotSpacing = 26.0f;
    float m_fadeSeconds = 0.55f;
    std::string m_sound = "AxeBusy";

    /// Drags refused since the cue was enabled.
    int RefusedDrags() const { return m_refused; }
    /// Dots now on screen.
    int VisibleDots() const;

    void OnBeginDrag(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnEndDrag(platform::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void LayDot(glm::vec2 at);

    std::vector<float> m_age;
    std::size_t m_next = 0;
    bool m_refusing = false;
    glm::vec2 m_last{0.0f};
    int m_refused = 0;
};

}  // namespace Sources
