#include <algorithm>

#include "framework/common/scene_object_pool.h"
#include "game/cues/axe_state_cue.h"
#include "game/cues/first_throw_hint.h"
#include "game/cues/refused_drag_cue.h"
#include "game/player/axe.h"
#include "game/player/player.h"
#include "game/player/trajectory_builder.h"
#include "game/player/trajectory_line_builder.h"
#include "game/scene/axe_model.h"
#include "game/scene/field_layout.h"
#include "game/scene/game_scene_builder.h"
#include "game/scene/model_kit.h"
#include "game/scene/player_figure.h"
#include "platform/animation/animator.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Sources {
namespace {

using platform::GameObject;
using platform::RectTransform;

RectTransform* Rect(GameObject* go) { return static_cast<RectTransform*>(&go->transform()); }

GameObject* FullScreen(const char* name, platform::Transform* parent) {
    GameObject* go = GameObject::Create<RectTransform>(name);
    RectTransform* rt = Rect(go);
    rt->SetParent(parent, false);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return go;
}

platform::Image* Disc(const char* name, platform::Transform* parent, float size, glm::vec4 color) {
    GameObject* go = GameObject::Create<RectTransform>(name);
    RectTransform* rt = Rect(go);
    rt->SetParent(parent, false);
    rt->SetSizeDelta({size, size});
    auto* image = go->AddComponent<platform::Image>();
    image->color = color;
    image->cornerRadius = size * 0.5f;
    image->raycastTarget = false;
    return image;
}

// A dot of the drawn path, in canvas units of the 1080-wide reference: at the steps the
// balance sets, dots near the player sit about their own width apart and merge into a beaded
// line further up the field. A dark rim keeps the warm-white core readable on the sand.
std::shared_ptr<platform::Prefab> DotPrefab() {
    return std::make_shared<platform::Prefab>("TrajectoryDot", [](GameObject& root) {
        platform::Image* rim = Disc("Rim", &root.transform(), 30, {0.32f, 0.18f, 0.05f, 0.5f});
        Disc("Core", rim->transform(), 18, {1.0f, 0.97f, 0.86f, 1.0f});
    });
}

// The field's input layer: an invisible full-screen element under every other interface
// (lowest sort order), so buttons above it take their presses and every other drag lands here.
TrajectoryBuilder* BuildAiming() {
    GameObject* canvasObject = GameObject::Create<RectTransform>("FieldInputCanvas");
    auto* canvas = canvasObject->AddComponent<platform::Canvas>();
    canvas->sortingOrder = -100;
    // Between width and height: the same dots on a 9:16 phone, not swollen on a landscape window.
    canvasObject->AddComponent<platform::CanvasScaler>()->matchWidthOrHeight = 0.5f;

    GameObject* dots = FullScreen("TrajectoryDots", &canvasObject->transform());
    auto* pool = dots->AddComponent<SceneObjectPool>();
    pool->_root = platform::Ref<platform::Transform>(&dots->transform());
    pool->_prefab = DotPrefab();
    // More than a drag the length of the field lays, so none is made while the finger moves.
    pool->_cacheCount = 240;

    GameObject* area = FullScreen("FieldTouchArea", &canvasObject->transform());
    Rect(area)->SetAsFirstSibling();  // drawn under the dots
    area->AddComponent<platform::Image>()->color = glm::vec4(0.0f);
    auto* builder = area->AddComponent<TrajectoryBuilder>();
    builder->m_pointsPool = platform::Ref<SceneObjectPool>(pool);
    builder->m_groundMask = 1 << FieldLayout::kGroundLayer;
    builder->m_fieldDirectionZ = 1.0f;  // the field runs along +z

    // Grey, smaller and without the warm core: a path that was not taken.
    GameObject* refused = FullScreen("RefusedDots", &canvasObject->transform());
    auto* cue = area->AddComponent<RefusedDragCue>();
    for (int i = 0; i < 32; ++i)
        cue->m_dots.emplace_back(Disc("RefusedDot", &refused->transform(), 22, {0.5f, 0.53f, 0.6f, 0.75f}));
    return builder;
}

platform::Image* Block(const char* name, platform::Transform* parent, glm::vec2 size, glm::vec2 offset, glm::vec4 color) {
    platform::Image* image = Disc(name, parent, size.x, color);
    Rect(image->gameObject())->SetSizeDelta(size);
    Rect(image->gameObject())->SetAnchoredPosition(offset);
    image->cornerRadius = std::min(size.x, size.y) * 0.5f;
    return image;
}

// The first round's lesson: a finger from below, its tip on the drawn path, over the field and
// under the interface, taking no presses.
void BuildFirstThrowHint() {
    GameObject* canvasObject = GameObject::Create<RectTransform>("HintCanvas");
    canvasObject->AddComponent<platform::Canvas>()->sortingOrder = 6;
    canvasObject->AddComponent<platform::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    GameObject* trail = FullScreen("HintTrail", &canvasObject->transform());
    GameObject* finger = GameObject::Create<RectTransform>("HintFinger");
    Rect(finger)->SetParent(&canvasObject->transform(), false);
    Rect(finger)->SetSizeDelta({0, 0});

    auto* hint = canvasObject->AddComponent<FirstThrowHint>();
    for (int i = 0; i < 16; ++i)
        hint->m_trail.emplace_back(Disc("HintDot", &trail->transform(), 28, {1.0f, 0.72f, 0.15f, 0.9f}));
    hint->m_press = platform::Ref<platform::Image>(Disc("Press", &finger->transform(), 96, {1, 1, 1, 0.7f}));
    const glm::vec4 rim{0.25f, 0.16f, 0.1f, 1}, skin{1.0f, 0.86f, 0.72f, 1};
    Block("PalmRim", &finger->transform(), {142, 176}, {40, -212}, rim);
    Block("Palm", &finger->transform(), {130, 164}, {40, -212}, skin);
    Block("ThumbRim", &finger->transform(), {58, 102}, {-38, -190}, rim);
    Block("Thumb", &finger->transform(), {46, 90}, {-38, -190}, skin);
    Block("DigitRim", &finger->transform(), {60, 146}, {0, -66}, rim);
    Block("Digit", &finger->transform(), {48, 134}, {0, -66}, skin);
    Block("Nail", &finger->transform(), {30, 34}, {0, -22}, {1.0f, 0.95f, 0.92f, 1});
    hint->m_finger = platform::Ref<GameObject>(finger);
}

// The axe's state at the warrior's feet: unlit rings flat on the ground.
void BuildAxeStateCue(platform::Transform* figure) {
    GameObject* root = ModelKit::Empty("AxeStateCue", {}, figure);
    auto ring = [&](const char* name, float radius, float width) {
        auto material = std::make_shared<platform::Material>(name, glm::vec4(1), platform::BlendMode::Transparent);
        material->lit = false;
        GameObject* go = ModelKit::Model(name, platform::Mesh::Torus(radius, width, 40, 4), material, {0, 0.04f, 0},
                                         &root->transform());
        go->transform().SetLocalScale({1, 0.15f, 1});
        return platform::Ref<platform::MeshRenderer>(go->GetComponent<platform::MeshRenderer>());
    };
    auto* cue = root->AddComponent<AxeStateCue>();
    cue->m_ring = ring("AxeStateRing", 0.62f, 0.07f);
    cue->m_wave = ring("AxeStateWave", 0.62f, 0.045f);
}

void BuildTrajectoryLine() {
    GameObject* lineObject = GameObject::Create("TrajectoryLineBuilder");
    auto* line = lineObject->AddComponent<platform::LineRenderer>();
    line->startWidth = line->endWidth = 0.12f;
    lineObject->AddComponent<TrajectoryLineBuilder>()->m_lr = platform::Ref<platform::LineRenderer>(line);
}

}  // namespace

void BuildPlayerContent() {
    // The builder first: the player subscribes to it when enabled.
    BuildAiming();
    BuildTrajectoryLine();
    PlayerFigure::Parts figure = PlayerFigure::Build(FieldLayout::kPlayerPosition);
    Axe* axe = AxeModel::Build(figure.hand);
    auto* player = figure.root->AddComponent<Player>();
    player->m_animator = platform::Ref<platform::Animator>(figure.animator);
    player->m_axe = platform::Ref<Axe>(axe);
    BuildAxeStateCue(&figure.root->transform());
    BuildFirstThrowHint();
}

}  // namespace Sources
