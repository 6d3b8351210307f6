/*
 * Builds the showcase's controls, the bars that float over its models, and the sparks that answer
 * a press on the ground. The panel, each bar and the press area have separate canvases, all laid
 * out with the same small helpers. BuildShowcasePanel also creates the event system, which the
 * press area from BuildGroundBurst relies on as well. The slider and the bar's fill image are
 * returned, not linked here: the caller passes the slider's value on to the bar.
 */
#include "game/scene/showcase_ui.h"

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/script.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

using namespace platform;

namespace Sources {
namespace {

// The cast is unchecked, so this is valid only for objects made with
// GameObject::Create<RectTransform>.
RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(&go->transform()); }

// A child rectangle: anchors, pivot, position from the anchors and size, in canvas units.
GameObject* Element(const char* name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                    glm::vec2 position, glm::vec2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name);
    RectTransform* rt = Rt(go);
    rt->SetParent(parent, false);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

Image* Panel(GameObject* go, glm::vec4 color, float radius) {
    auto* image = go->AddComponent<Image>();
    image->color = color;
    image->cornerRadius = radius;
    return image;
}

Text* Label(GameObject* go, const char* text, int size, glm::vec4 color) {
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->fontStyle = FontStyle::Bold;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    // Text lies over buttons here; if it took presses, it would stand between the pointer and the
    // widget below it.
    t->raycastTarget = false;
    return t;
}

// Keeps a world-space bar over its target and turned the way the camera looks.
class BarFollower : public Script {
public:
    Ref<Transform> target;
    float height = 2;

protected:
    // Runs late so that the bar uses the position its target reached this frame. If the target is
    // gone, the bar stays where it was. Copying the camera's rotation, instead of turning toward
    // the camera, keeps all bars parallel to the screen.
    void LateUpdate() override {
        Transform* t = target.get();
        if (!t) return;
        transform()->SetPosition(t->position() + glm::vec3(0, height, 0));
        if (Camera* cam = Camera::main()) transform()->SetRotation(cam->transform()->rotation());
    }
};

// On the element covering the field, under the panel: a press that no widget took reaches it
// through the event system, as the game's aiming does. Sparks fly where the press meets the
// ground's collider; a press on the sky meets nothing.
class GroundBurst : public Behaviour, public IPointerDownHandler {
public:
    Ref<ParticleSystem> sparks;

    void OnPointerDown(PointerEventData& e) override {
        Camera* cam = Camera::main();
        ParticleSystem* ps = sparks.get();
        // Without a main camera there is no ray to cast, and without the particle system nothing
        // to show, so the press is dropped.
        if (!cam || !ps) return;
        RaycastHit hit;
        if (!Physics::Raycast(cam->ScreenPointToRay(glm::vec3(e.position, 0)), hit)) return;
        // Moved before Emit, so the new sparks start at the point that was hit.
        ps->transform()->SetPosition(hit.point);
        ps->Emit(40);
    }
};

}  // namespace

Slider* BuildShowcasePanel() {
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasObj = GameObject::Create<RectTransform>("Canvas");
    canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<CanvasScaler>();
    Transform* canvas = &canvasObj->transform();

    // Size is added to the span between the anchors. Across a canvas 1080 units wide, -80 gives a
    // panel of 1000 with 40 free on each side; in height the anchors meet, so 560 is the full
    // height, starting 40 above the bottom edge.
    GameObject* panel = Element("Panel", canvas, {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-80, 560});
    Panel(panel, {0.13f, 0.17f, 0.3f, 1}, 36);
    Label(Element("Title", &panel->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-40, 110}), "Engine showcase", 60,
          glm::vec4(1));

    // From here down the anchors and pivots sit at the top, so y counts down from the panel's top
    // edge. The button covers 160 to 310, the slider's label 330 to 400 and the track 420 to 468,
    // which leaves 92 of the panel's 560 free.
    GameObject* buttonObj = Element("Sound Button", &panel->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -160},
                                    {560, 150});
    Panel(buttonObj, {0.96f, 0.62f, 0.2f, 1}, 30);
    Label(Element("Label", &buttonObj->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), "Play sound", 52,
          {0.15f, 0.1f, 0.05f, 1});
    auto* button = buttonObj->AddComponent<Button>();
    auto* source = buttonObj->AddComponent<AudioSource>();
    // Made once and captured by the listener, so each press plays the same clip.
    auto coin = Synth::Coin();
    button->onClick.AddListener(source, [source, coin] { source->PlayOneShot(coin); });

    Label(Element("Slider Label", &panel->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -330}, {800, 70}),
          "Robot health", 40, {0.8f, 0.85f, 1, 1});
    GameObject* track = Element("Slider", &panel->transform(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -420}, {800, 48});
    Panel(track, {0.32f, 0.36f, 0.48f, 1}, 24);
    GameObject* fill = Element("Fill", &track->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The fill lies over the track but takes no presses, so they land on the track, where the
    // Slider is.
    Panel(fill, {0.35f, 0.85f, 0.45f, 1}, 24)->raycastTarget = false;
    auto* slider = track->AddComponent<Slider>();
    // Set before SetValue, so the first value already has a fill to act on. The caller reads that
    // value, 0.7, when it creates the robot's bar.
    slider->fillRect = Ref<RectTransform>(Rt(fill));
    slider->SetValue(0.7f);
    return slider;
}

// The bar is not a child of its target, so a turning robot does not spin it; BarFollower carries
// it along instead. The value is used as given, with no clamping here.
Image* BuildWorldBar(Transform& target, float height, float value) {
    GameObject* root = GameObject::Create<RectTransform>("Bar");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    // Sizes on this canvas are in world units, which is why they are so small. The fill's inset of
    // 0.06 leaves it 1.14 by 0.10 inside the 1.2 by 0.16 back.
    Rt(root)->SetSizeDelta({1.2f, 0.16f});
    auto* follow = root->AddComponent<BarFollower>();
    follow->target = Ref<Transform>(&target);
    follow->height = height;
    // Placed at once, because BarFollower does not move it until its first LateUpdate.
    root->transform().SetPosition(target.position() + glm::vec3(0, height, 0));

    Panel(Element("Back", &root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), {0.1f, 0.1f, 0.12f, 0.85f}, 0.05f)
        ->raycastTarget = false;
    Image* fill = Panel(Element("Fill", &root->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-0.06f, -0.06f}),
                        {0.9f, 0.25f, 0.2f, 1}, 0.03f);
    // The fill is cut by amount, not resized: 0.7 shows 70 percent of its width. Later changes
    // need only set fillAmount on the returned image.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = value;
    fill->raycastTarget = false;
    return fill;
}

void BuildGroundBurst() {
    auto* sparks = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    // Nothing should fly until a press; GroundBurst then emits 40 particles at a time.
    sparks->playOnAwake = false;
    sparks->shape = ParticleSystem::Shape::Hemisphere;
    sparks->startSpeed = {2, 5};
    sparks->startLifetime = {0.4f, 0.9f};
    sparks->startSize = {0.12f, 0.25f};
    sparks->gravityModifier = 1;
    sparks->startColor = {1, 0.9f, 0.4f, 1};
    sparks->colorOverLifetimeEnd = {1, 0.3f, 0.1f, 0};
    sparks->blend = BlendMode::Additive;
    // Its own canvas, below the panel's, so the panel's widgets are hit first.
    GameObject* canvasObj = GameObject::Create<RectTransform>("Field Canvas");
    canvasObj->AddComponent<Canvas>()->sortingOrder = -1;
    GameObject* field = Element("Field", &canvasObj->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    field->AddComponent<Image>()->color = glm::vec4(0);  // hit, never drawn
    // The handler sits on the same object as the invisible image, which is what makes the whole
    // field open to presses.
    field->AddComponent<GroundBurst>()->sparks = Ref<ParticleSystem>(sparks);
}

}  // namespace Sources
