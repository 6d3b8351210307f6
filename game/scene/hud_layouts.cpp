/*
 * Builds the round's interface: the game screen with its pause button, score, wave timer, banner
 * and stock buttons, plus the pools of health bars and score popups. The small helpers make
 * animation clips, buttons with a badge, and pools, and BuildScreenGame hands the resulting texts,
 * animations and objects to ScreenGame's fields. BuildHudLayouts runs the parts in drawing order
 * and finally tells the home which window and screen its fall leads to, so the home has to exist
 * by then.
 */
#include <memory>

#include "framework/common/scene_object_pool.h"
#include "game/defences/home.h"
#include "game/hud_model/ui_game_effects.h"
#include "game/scene/health_bar_prefab.h"
#include "game/scene/score_popup_prefab.h"
#include "game/scene/screen_layouts.h"
#include "game/scene/ui_kit.h"
#include "game/screens/annigilation_btn.h"
#include "game/screens/barricade_btn.h"
#include "game/screens/screen_game.h"
#include "game/screens/screen_game_over.h"
#include "game/screens/window_offer_continue.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_curve.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

// The in-game HUD: everything sits along the top and in the bottom corners, and nothing
// full-screen takes a press, so the field's middle stays free for aiming.

namespace Sources {
namespace {

using namespace platform;
using namespace UiKit;
using Prop = AnimatedProperty;

struct Track {
    Prop property;
    float from;
    float to;
};

// Makes a one-shot clip in which every track eases from its start to its end value over the same
// number of seconds.
std::shared_ptr<AnimationClip> Clip(const char* name, float seconds, std::initializer_list<Track> tracks) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->wrapMode = WrapMode::Once;
    for (const Track& t : tracks) clip->SetCurve("", t.property, AnimationCurve::EaseInOut(0, t.from, seconds, t.to));
    return clip;
}

// A clip player for a panel's own clips, moving on game time with the countdown it belongs to.
Animation* Clips(GameObject* go, std::initializer_list<std::shared_ptr<AnimationClip>> clips) {
    // The clips fade the panel through this group's alpha, so they need it on the same object. It
    // also lets presses through, even while the panel is faded out but still active.
    go->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    auto* anim = go->AddComponent<Animation>();
    anim->playAutomatically = false;
    // Registered under the clip's own name, which here is a ScreenGame constant, so the screen can
    // ask for it by that constant.
    for (const auto& clip : clips) anim->AddClip(clip, clip->name());
    return anim;
}

// Hands the count's text back through `badge`, overwriting whatever the caller's pointer held.
GameObject* StockButton(Transform* screen, const char* name, glm::vec2 anchor, glm::vec2 position, const char* key,
                        Text*& badge) {
    GameObject* go = At(name, screen, anchor, position, {300, 190});
    Button(go, key, 46, kPanelLight, kText);
    // A pill wide enough for the stock's letter and its count ("B 3").
    GameObject* circle = At("Badge", &go->transform(), {1, 1}, {-40, -20}, {150, 96});
    // The radius is half the badge's height of 96, which makes the ends round. It ignores presses,
    // so one landing on the badge can still reach the button beneath.
    Panel(circle, kAccent, 48)->raycastTarget = false;
    badge = Value(UiKit::Fill("Amount", &circle->transform()), 48, kAccentInk);
    return go;
}

ScreenGame* BuildScreenGame(Transform* canvas) {
    GameObject* root = UiKit::Fill("ScreenGame", canvas);
    auto* screen = root->AddComponent<ScreenGame>();
    Transform* t = &root->transform();

    GameObject* pause = At("Pause", t, {0, 1}, {110, -110}, {150, 150});
    // The lambda keeps a bare pointer to the screen; the button sits in that screen's own subtree,
    // so the two belong to one hierarchy.
    Button(pause, "", 64, kPanel, kText)->onClick.AddListener(screen, [screen] { screen->OnPause(); });
    Value(UiKit::Fill("Icon", &pause->transform()), 64)->text = "II";

    GameObject* score = At("Score", t, {0.5f, 1}, {0, -115}, {380, 170});
    Panel(score);
    Label(At("Title", &score->transform(), {0.5f, 1}, {0, -34}, {340, 50}), "current_score", 36, kTextDim);
    Text* scoreValue = Value(At("Value", &score->transform(), {0.5f, 0}, {0, 62}, {340, 100}), 86);
    screen->m_scoresInfo = Ref<Text>(scoreValue);

    GameObject* info = At("SpawnerInfo", t, {1, 1}, {-140, -110}, {220, 90});
    Panel(info, kPanel, 30);
    screen->m_spawnerInfo = Ref<Text>(Value(UiKit::Fill("Value", &info->transform()), 44, kTextDim));

    GameObject* timer = At("TimerPanel", t, {0.5f, 1}, {0, -290}, {520, 120});
    Panel(timer, kPanel, 40);
    Label(At("Title", &timer->transform(), {0, 0.5f}, {190, 0}, {340, 80}), "next_wave", 44, kTextDim);
    GameObject* number = At("Seconds", &timer->transform(), {1, 0.5f}, {-80, 0}, {100, 100});
    Panel(number, kAccent, 50);
    screen->m_timerToNewWave = Ref<Text>(Value(UiKit::Fill("Value", &number->transform()), 60, kAccentInk));
    // Showing fades in while growing from 0.8 to full size; hiding only fades, as the next show
    // sets the scale again.
    screen->m_timerInfoAnim = Ref<Animation>(
        Clips(timer, {Clip(ScreenGame::kShowTimerWave, 0.25f,
                           {{Prop::CanvasGroupAlpha, 0, 1}, {Prop::LocalScaleX, 0.8f, 1}, {Prop::LocalScaleY, 0.8f, 1}}),
                      Clip(ScreenGame::kHideTimerWave, 0.25f, {{Prop::CanvasGroupAlpha, 1, 0}})}));

    GameObject* banner = At("WaveBanner", t, {0.5f, 1}, {0, -300}, {700, 150});
    Panel(banner, kAccent, 50);
    screen->m_waveTitle = Ref<Text>(Value(UiKit::Fill("Title", &banner->transform()), 92, kAccentInk));
    // Hiding lifts the banner from -300 to -220. The show clip's flat -300 track puts it back;
    // without it, the next banner would appear 80 units too high. These values must match the
    // position the banner is created at.
    screen->m_waveInfoAnim = Ref<Animation>(
        Clips(banner, {Clip(ScreenGame::kShowNewWavePanel, 0.3f,
                            {{Prop::CanvasGroupAlpha, 0, 1},
                             {Prop::LocalScaleX, 1.35f, 1},
                             {Prop::LocalScaleY, 1.35f, 1},
                             {Prop::AnchoredPositionY, -300, -300}}),
                       Clip(ScreenGame::kHideNewWavePanel, 0.4f,
                            {{Prop::CanvasGroupAlpha, 1, 0}, {Prop::AnchoredPositionY, -300, -220}})}));

    // A zero-height strip at the bottom edge: the buttons sit on it, and it rises over a banner.
    GameObject* bottom = Element("BottomBar", t, {0, 0}, {1, 0}, {0, 0}, {0, 0});
    screen->m_bottomBar = Ref<RectTransform>(static_cast<RectTransform*>(&bottom->transform()));
    Transform* strip = &bottom->transform();

    // Shared by both buttons: each StockButton call overwrites it, so its text must be stored in
    // m_amountInfo before the next call.
    Text* amount = nullptr;
    GameObject* barricade = StockButton(strip, "BarricadeBtn", {0, 0}, {190, 170}, "barricade", amount);
    auto* barricadeBtn = barricade->AddComponent<BarricadeBtn>();
    barricadeBtn->m_amountInfo = Ref<Text>(amount);
    barricade->GetComponent<platform::Button>()->onClick.AddListener(barricadeBtn, [barricadeBtn] { barricadeBtn->OnCall(); });
    screen->m_barricadeBtn = Ref<GameObject>(barricade);

    GameObject* annigilation = StockButton(strip, "AnnigilationBtn", {1, 0}, {-190, 170}, "annigilation", amount);
    auto* annigilationBtn = annigilation->AddComponent<AnnigilationBtn>();
    annigilationBtn->m_amountInfo = Ref<Text>(amount);
    annigilation->GetComponent<platform::Button>()->onClick.AddListener(annigilationBtn,
                                                                        [annigilationBtn] { annigilationBtn->OnCall(); });
    screen->m_annigilationBtn = Ref<GameObject>(annigilation);

    // Switched off only once everything is wired, so the screen starts hidden.
    root->SetActive(false);
    return screen;
}

Ref<SceneObjectPool> PoolOf(GameObject* parent, const char* name, std::shared_ptr<Prefab> prefab, int cacheCount) {
    GameObject* poolObj = GameObject::Create(name);
    poolObj->transform().SetParent(&parent->transform(), false);
    // Added after the object is parented: under an inactive parent, as in BuildWorldEffects, the
    // pool stays dormant until the fields below are set.
    auto* pool = poolObj->AddComponent<SceneObjectPool>();
    // The pool's own object serves as the parent for its items, keeping each kind grouped under
    // its name.
    pool->_root = Ref<Transform>(&poolObj->transform());
    pool->_prefab = std::move(prefab);
    pool->_cacheCount = cacheCount;
    pool->_layer = SceneObjectPool::PoolLayerType::Prefab;
    return Ref<SceneObjectPool>(pool);
}

void BuildWorldEffects() {
    GameObject* obj = GameObject::Create("UIGameEffects");
    // Kept inactive while its pools are attached, so that the effects are not enabled with empty
    // pool references. The last line switches it on.
    obj->SetActive(false);
    auto* effects = obj->AddComponent<UIGameEffects>();
    // A crowded attack's robots, the barricade and the home.
    effects->m_healthBarPool = PoolOf(obj, "HealthBarPool", HealthBarPrefab::Get(), 24);
    effects->m_scorePopupPool = PoolOf(obj, "ScorePopupPool", ScorePopupPrefab::Get(), 8);
    obj->SetActive(true);
}

}  // namespace

// Later siblings draw over earlier ones, so the windows are built after the game screen. The home
// is searched for even if inactive; when there is none, its two links are simply not set.
void BuildHudLayouts(Transform* canvas) {
    BuildWorldEffects();
    BuildScreenGame(canvas);
    BuildHudWindowLayouts(canvas);
    // The home's fall leads to these two.
    if (auto* home = FindObjectOfType<Home>(true)) {
        // Given as types rather than instances, so the home needs no pointer to either object.
        home->m_continueWindow = Type::Of<WindowOfferContinue>();
        home->m_gameOverScreen = Type::Of<ScreenGameOver>();
    }
}

}  // namespace Sources
