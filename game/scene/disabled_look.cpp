/*
 * Each late update turns the selectable's interactable state into the group's alpha, and leaves
 * the alpha alone while either reference is empty.
 */
#include "game/scene/disabled_look.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/selectable.h"

namespace Sources {

void DisabledLook::LateUpdate() {
    const platform::Selectable* selectable = m_selectable.get();
    platform::CanvasGroup* group = m_group.get();
    if (selectable == nullptr || group == nullptr) return;
    group->alpha = selectable->interactable() ? 1.0f : m_disabledAlpha;
}

}  // namespace Sources
