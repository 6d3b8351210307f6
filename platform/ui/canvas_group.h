#pragma once
// Settings for a whole UI subtree: an opacity that multiplies down the tree, whether its
// widgets react (interactable) and whether it can be hit by the pointer at all
// (blocksRaycasts: off lets the pointer through to what lies below).

#include <cstdint>
#include <vector>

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

    /// The enabled groups on an object and above it, each with its depth from the object, for a
    /// widget asked every frame: valid while UiTree::version() stays `version`.
    struct Above {
        struct Entry {
            const CanvasGroup* group;
            int depth;
        };
        std::vector<Entry> groups;
        std::uint64_t version = ~std::uint64_t{0};
    };
    /// As AllowsInteraction(obj), from `above`, which it refreshes first when the UI has changed.
    static bool AllowsInteraction(const GameObject& obj, Above& above);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
