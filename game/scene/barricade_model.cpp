/*
 * Builds the barricade as a root that holds the collider and the Barricade component, with a child
 * model that holds the mesh, shadow and appear animation. The fence is merged into one mesh from
 * parts whose number follows the field's barricade width. The root is returned inactive through
 * its Barricade component, and the clip is attached to the model for use once the barricade is
 * activated.
 */
#include "game/scene/barricade_model.h"

#include "game/defences/barricade.h"
#include "game/defences/barricade_anim_event.h"
#include "game/scene/field_layout.h"
#include "game/scene/model_kit.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_clip.h"
#include "platform/physics/box_collider.h"
#include "platform/render/blob_shadow.h"
#include "platform/scene/game_object.h"

namespace Sources::BarricadeModel {
namespace {

using ModelKit::At;
using platform::Mesh;

// A fence of rails on posts across the robots' lanes, with stakes leaning toward them.
std::shared_ptr<Mesh> FenceMesh() {
    const glm::vec4 wood{0.58f, 0.4f, 0.22f, 1}, dark{0.42f, 0.28f, 0.16f, 1}, metal{0.7f, 0.72f, 0.76f, 1},
        rope{0.85f, 0.75f, 0.5f, 1};
    const float width = FieldLayout::kBarricadeWidth;
    std::vector<Mesh::Part> parts = {
        {Mesh::Box({width - 0.2f, 0.22f, 0.22f}), At({0, 0.45f, 0}), wood},
        {Mesh::Box({width - 0.2f, 0.22f, 0.22f}), At({0, 0.95f, 0}), wood},
        {Mesh::Box({width, 0.12f, 0.6f}), At({0, 0.06f, 0}), dark},
    };
    // Rounded down, and at least two posts are needed, as the gap divides by posts - 1. A width of
    // 6 would give 7 posts about 0.92 apart, from x = -2.75 to 2.75.
    const int posts = static_cast<int>(width / 0.8f);
    const float postGap = (width - 0.5f) / float(posts - 1);
    for (int i = 0; i < posts; ++i) {
        const float x = -(width - 0.5f) * 0.5f + postGap * float(i);
        // Neighbouring posts tilt 3 degrees to opposite sides, which keeps the row from looking
        // machine-made.
        parts.push_back({Mesh::Box({0.18f, 1.5f, 0.18f}), At({x, 0.75f, -0.05f}, {0, 0, (i % 2 ? 3.0f : -3.0f)}), dark});
        // The tip's centre is the post's height of 1.5 plus half the cone's 0.32.
        parts.push_back({Mesh::Cone(0.12f, 0.32f, 6), At({x, 1.66f, -0.05f}), metal});
        parts.push_back({Mesh::Cylinder(0.1f, 0.06f, 8), At({x, 0.95f, 0.02f}), rope});
    }
    // One stake stands midway in each gap, hence one fewer than the posts.
    for (int i = 0; i + 1 < posts; ++i) {
        const float x = -(width - 0.5f) * 0.5f + postGap * (float(i) + 0.5f);
        parts.push_back({Mesh::Cylinder(0.05f, 1.1f, 6), At({x, 0.45f, 0.35f}, {50, 0, 0}), wood});
        // Placed at the stake's upper end and tilted alike: half of 1.1 at 50 degrees adds about
        // 0.35 to y and 0.42 to z, giving roughly 0.80 and 0.77. A change to the stake's length or
        // angle has to move the tip too.
        parts.push_back({Mesh::Cone(0.06f, 0.16f, 6), At({x, 0.83f, 0.77f}, {50, 0, 0}), metal});
    }
    return Mesh::Merge(parts);
}

// Springs up out of the ground with a small overshoot; the placement effect fires as it breaks
// the surface.
std::shared_ptr<platform::AnimationClip> AppearClip() {
    using platform::AnimatedProperty;
    using platform::AnimationCurve;
    auto clip = std::make_shared<platform::AnimationClip>("Appear");
    clip->wrapMode = platform::WrapMode::Once;
    // Height overshoots to 1.18 at 0.22 s, dips to 0.94 and settles at exactly 1, so the model
    // ends at its built size.
    clip->SetCurve("", AnimatedProperty::LocalScaleY, AnimationCurve::Polyline({{0, 0.05f}, {0.22f, 1.18f}, {0.32f, 0.94f}, {0.42f, 1.0f}}));
    const auto side = AnimationCurve::Polyline({{0, 0.7f}, {0.22f, 1.06f}, {0.32f, 0.98f}, {0.42f, 1.0f}});
    clip->SetCurve("", AnimatedProperty::LocalScaleX, side);
    clip->SetCurve("", AnimatedProperty::LocalScaleZ, side);
    // Reaches ground level at 0.22 s, the same moment as the peak of the scale curves; retime them
    // together.
    clip->SetCurve("", AnimatedProperty::LocalPositionY, AnimationCurve::EaseInOut(0, -0.25f, 0.22f, 0.0f));
    platform::AnimationEvent spawned;
    spawned.time = 0.1f;
    // The handler is looked up by this text, so it must match the method's name letter for letter.
    spawned.functionName = "OnSpawnbarricadeEvent";
    clip->AddEvent(spawned);
    return clip;
}

}  // namespace

Barricade* Build() {
    using namespace FieldLayout;
    platform::GameObject* root = ModelKit::Empty("Barricade", kBarricadePoints[1]);
    root->SetLayer(kBarricadeLayer);
    // Inactive from the start: activating it is what places it.
    root->SetActive(false);
    auto* box = root->AddComponent<platform::BoxCollider>();
    // Spans y from 0 to 1.6 and z from -0.2 to 0.5, shifted toward the side the stakes lean to;
    // their tips, near z = 0.77, stick out of it.
    box->SetCenter({0, 0.8f, 0.15f});
    box->SetSize({kBarricadeWidth, 1.6f, 0.7f});

    platform::GameObject* model =
        ModelKit::Model("BarricadeModel", FenceMesh(), ModelKit::Lit("Barricade", glm::vec4(1)), {}, &root->transform());
    model->AddComponent<platform::BlobShadow>();
    // The animation and its event receiver share the model object, apart from the root that
    // carries the collider.
    auto* animation = model->AddComponent<platform::Animation>();
    animation->clip = AppearClip();
    animation->AddClip(animation->clip, "Appear");
    model->AddComponent<BarricadeAnimEvent>();

    auto* barricade = root->AddComponent<Barricade>();
    barricade->m_collider = platform::Ref<platform::BoxCollider>(box);
    barricade->m_effectsOffset = {0, 0.4f, 0};
    return barricade;
}

}  // namespace Sources::BarricadeModel
