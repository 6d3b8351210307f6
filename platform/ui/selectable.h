#pragma once
// The base of widgets the player presses: interactability (its own flag and the canvas groups
// above) and the tint its target graphic takes in each state.

#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_handlers.h"

namespace platform {

class Graphic;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        glm::vec4 normalColor{1.0f};
        glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
        glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    /// The graphic that is tinted; empty: the Graphic on the same object, taken at Awake.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    /// Active, enabled, its own flag on and no canvas group above forbidding interaction.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    /// The tint of the current state (white with Transition::None).
    glm::vec4 currentTintColor() const;
    /// Puts the current tint on the target graphic. Done after each pointer event and before
    /// every frame is drawn (canvas groups may change at any time).
    void UpdateTint();

    // ---- engine side ----
    /// Every enabled selectable's tint, before drawing.
    static void UpdateAllTints();
    /// Forgets every enabled selectable (a reset engine drops objects without their OnDisable).
    static void ForgetAll();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _interactable = true;
    mutable CanvasGroup::Above _groupsAbove;  // asked every frame by the tint
    bool _pointerDown = false;
    bool _pointerInside = false;
};

}  // namespace platform
