#pragma once
// Settings for a whole UI subtree: an opacity that multiplies down the tree, whether its
// widgets react (interactable) and whether it can be hit by the pointer at all
// (blocksRaycasts: off lets the pointer through to what lies below).

#include "platform/scene/component.h"

namespace platform {

class GameObject;

class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Groups above this one are not looked at.
    bool ignoreParentGroups = false;

    /// The product of the alphas of the enabled groups on the object and above it (0..1).
    static float EffectiveAlpha(const GameObject& obj);
    /// False when an enabled group on the object or above it has interactable off.
    static bool AllowsInteraction(const GameObject& obj);
    /// False when an enabled group on the object or above it has blocksRaycasts off.
    static bool AllowsRaycasts(const GameObject& obj);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
