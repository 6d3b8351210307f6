/*
 * Builds the scene's effect objects in two independent parts: a canvas of red edge strips handed
 * to a danger cue, and a host object whose component holds one pool per fight effect. Each pool
 * sits on its own child of the host and gets its template from EffectPrefabs. The host stays
 * inactive until every pool is assigned, so the order inside BuildEffectContent matters.
 */
#include "framework/common/scene_object_pool.h"
#include "game/cues/home_danger_cue.h"
#include "game/effects/sfx_effects.h"
#include "game/scene/effect_prefabs.h"
#include "game/scene/game_scene_builder.h"
#include "game/scene/model_kit.h"
#include "game/scene/ui_kit.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Sources {
namespace {

// Expects an inactive parent: the pool's child object then stays inactive in the hierarchy while
// its fields are filled in. The child is also the pool's own root.
platform::Ref<SceneObjectPool> PoolOf(platform::GameObject& parent, std::shared_ptr<platform::Prefab> prefab, int cacheCount) {
    // The name has to be read here, because the prefab pointer is moved into the pool below.
    platform::GameObject* obj = ModelKit::Empty(prefab->name() + "Pool", {}, &parent.transform());
    auto* pool = obj->AddComponent<SceneObjectPool>();
    pool->_root = platform::Ref<platform::Transform>(&obj->transform());
    pool->_prefab = std::move(prefab);
    pool->_cacheCount = cacheCount;
    pool->_layer = SceneObjectPool::PoolLayerType::Prefab;
    return platform::Ref<SceneObjectPool>(pool);
}

// The home's danger cue: red strips along the screen's edges, each edge three bands fading inward,
// on their own layer between the field and the interface.
void BuildHomeDangerCue() {
    platform::GameObject* canvasObj = platform::GameObject::Create<platform::RectTransform>("DangerCanvas");
    canvasObj->AddComponent<platform::Canvas>()->sortingOrder = 5;
    canvasObj->AddComponent<platform::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    auto* cue = canvasObj->AddComponent<HomeDangerCue>();
    const glm::vec3 red{1.0f, 0.12f, 0.05f};
    const float band = 26;
    // Bands step inward without gaps: insets 0, 26 and 52 with alphas 0.55, 0.38 and 0.21.
    for (int b = 0; b < 3; ++b) {
        const float inset = band * float(b);
        const float alpha = 0.55f - 0.17f * float(b);
        struct Edge {
            glm::vec2 min, max, pos, size;
        };
        // Rows are top, bottom, left, right. The anchors stretch a strip along its edge, so its
        // size is zero on that axis, and the half band places its centre. For the middle band the
        // top strip's centre is at -26 - 13 = -39.
        const Edge edges[] = {
            {{0, 1}, {1, 1}, {0, -inset - band * 0.5f}, {0, band}},
            {{0, 0}, {1, 0}, {0, inset + band * 0.5f}, {0, band}},
            {{0, 0}, {0, 1}, {inset + band * 0.5f, 0}, {band, 0}},
            {{1, 0}, {1, 1}, {-inset - band * 0.5f, 0}, {band, 0}},
        };
        for (const Edge& e : edges) {
            platform::GameObject* go = UiKit::Element("DangerEdge", &canvasObj->transform(), e.min, e.max, e.pos, e.size);
            auto* image = go->AddComponent<platform::Image>();
            image->color = glm::vec4(red, alpha);
            // The strips lie over the field, so they must not catch pointer input.
            image->raycastTarget = false;
            go->SetActive(false);
            // Entries go in band by band from the outside, four edges each: index 5 is the middle
            // band's bottom strip.
            cue->m_edges.emplace_back(image);
        }
    }
}

}  // namespace

void BuildEffectContent() {
    BuildHomeDangerCue();
    platform::GameObject* obj = platform::GameObject::Create("SFX_Effects");
    obj->SetActive(false);
    auto* effects = obj->AddComponent<SFX_Effects>();
    effects->m_hitEnemyEffectPool = PoolOf(*obj, EffectPrefabs::HitEnemy(), 8);
    effects->m_hitBarricadeEffectPool = PoolOf(*obj, EffectPrefabs::HitBarricade(), 4);
    effects->m_fadeoutEnemyEffectPool = PoolOf(*obj, EffectPrefabs::FadeoutEnemy(), 2);
    effects->m_spawnBarricadeEffectPool = PoolOf(*obj, EffectPrefabs::SpawnBarricade(), 2);
    effects->m_explosionEnemyEffectPool = PoolOf(*obj, EffectPrefabs::ExplosionEnemy(), 6);
    effects->m_annigilationEnemyEffectPool = PoolOf(*obj, EffectPrefabs::AnnigilationEnemy(), 8);
    effects->m_annigilationLightningEnemyEffectPool = PoolOf(*obj, EffectPrefabs::AnnigilationLightning(), 8);
    // Must come last: activating the host also brings up the pools under it, which by now have
    // their prefab, root and count.
    obj->SetActive(true);
}

}  // namespace Sources
