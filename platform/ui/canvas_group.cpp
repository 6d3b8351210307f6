#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/ui_tree.h"

namespace platform {
namespace {

// Visits the live groups from the object upward, stopping after one that ignores its parents
// or when `fn` returns false.
template <class F>
void ForEachGroup(const GameObject& obj, F&& fn) {
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject()->components()) {
            const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            if (!fn(*g)) return;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& obj) {
    float a = 1.0f;
    ForEachGroup(obj, [&](const CanvasGroup& g) {
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& obj) {
    bool allowed = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsInteraction(const GameObject& obj, Above& above) {
    // Which groups are enabled where changes only with the tree; their flags may change any time,
    // so they are read now, with the same stops as the walk.
    if (above.version != UiTree::version()) {
        above.version = UiTree::version();
        above.groups.clear();
        int depth = 0;
        for (const Transform* t = &obj.transform(); t; t = t->parent(), ++depth) {
            for (const auto& c : t->gameObject()->components()) {
                const auto* g = dynamic_cast<const CanvasGroup*>(c.get());
                if (g && g->isActiveAndEnabled()) above.groups.push_back({g, depth});
            }
        }
    }
    int stopAfter = -1;
    for (const Above::Entry& e : above.groups) {
        if (stopAfter >= 0 && e.depth > stopAfter) break;
        if (!e.group->interactable) return false;
        if (e.group->ignoreParentGroups && stopAfter < 0) stopAfter = e.depth;
    }
    return true;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& obj) {
    bool allowed = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
    return allowed;
}

// Graphics cache which groups sit above them.
void CanvasGroup::OnEnable() { UiTree::Changed(); }

void CanvasGroup::OnDisable() { UiTree::Changed(); }

}  // namespace platform
