/*
 * Drives showing and hiding as a small state machine around one coroutine. Show and Hide set the
 * state and call the hook, then PlayShow or PlayHide cancels the running clip, passes late clip
 * changes to the player and asks PlayAnimation for the next. PlayAnimation starts ClipTask, which
 * advances the clip by unscaled time and calls the completions at its end. When PlayAnimation
 * returns false, PlayShow and PlayHide complete the change themselves, so a component without
 * clips still changes state. _tracked and _task stand for the coroutine that CancelAnimation may
 * stop.
 */
#include "framework/ui/game_ui_component.h"

#include <typeinfo>

#include "framework/core/game.h"
#include "framework/core/handle_base.h"
#include "framework/sounds/i_game_sound.h"
#include "framework/ui/game_module_ui.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_clip.h"
#include "platform/app/screen.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace Quorvel::UI::Core {

void GameUiComponent::Awake() { AnimationInitialize(); }

void GameUiComponent::AnimationInitialize() {
    // Runs once, from Awake or from Show, whichever comes first; clips set later reach the player
    // through SyncClips.
    if (_initialized) return;
    _initialized = true;
    platform::GameObject* go = gameObject();
    auto* player = go->GetComponent<platform::Animation>();
    if (!player) player = go->AddComponent<platform::Animation>();
    player->playAutomatically = false;
    player->SetEnabled(false);  // stepped by the clip task on real time, never by the engine
    _animation = platform::Ref<platform::Animation>(player);

    auto* group = go->GetComponent<platform::CanvasGroup>();
    if (!group) group = go->AddComponent<platform::CanvasGroup>();
    _canvas = platform::Ref<platform::CanvasGroup>(group);

    std::shared_ptr<platform::AnimationClip> show = ClipShow, hide = ClipHide;
    if (_useDefaultClips) {
        const GameModuleUI* module = nullptr;
        // The search starts at the parent and stops at the nearest module, so with nested modules
        // the inner one supplies the defaults.
        for (platform::Transform* t = transform()->parent(); t && !module; t = t->parent())
            module = t->gameObject()->GetComponent<GameModuleUI>();
        if (module) {
            if (!show) show = module->ClipShow;
            if (!hide) hide = module->ClipHide;
        } else if (!show || !hide) {
            Game::Trace(LogLevel::Warning, "UI (", detail::ShortClassName(typeid(*this)),
                        ") uses default clips but has no UI module above it; it shows and hides at once");
        }
    }
    // A clip is chosen in this order: the component's own, the module's default, then one the
    // player already holds under the name. The result is written back, so the field shows what
    // will play.
    ClipShow = AddClip(show, kShowClip);
    ClipHide = AddClip(hide, kHideClip);
    ClipActive = AddClip(ClipActive, kActiveClip);
}

std::shared_ptr<platform::AnimationClip> GameUiComponent::AddClip(const std::shared_ptr<platform::AnimationClip>& clip,
                                                                  const std::string& name) {
    platform::Animation* player = Player();
    if (!player) return clip;
    if (clip) {
        player->AddClip(clip, name);
        return clip;
    }
    return player->GetClip(name);
}

void GameUiComponent::SyncClips() {
    // Scene builders set clips right after AddComponent, when the creation step has already run.
    platform::Animation* player = Player();
    if (!player) return;
    const std::pair<const std::shared_ptr<platform::AnimationClip>*, const char*> clips[] = {
        {&ClipShow, kShowClip}, {&ClipHide, kHideClip}, {&ClipActive, kActiveClip}};
    // An empty field is skipped, so the player keeps whatever clip it already has under that name.
    for (const auto& [clip, name] : clips)
        if (*clip && player->GetClip(name) != *clip) player->AddClip(*clip, name);
}

platform::Animation* GameUiComponent::Player() const { return _animation.get(); }

platform::CanvasGroup* GameUiComponent::Canvas() const { return _canvas.get(); }

void GameUiComponent::SetInput(bool accepted) {
    // Interactable, not raycasts: a component in transition still catches the pointer, so a
    // press never falls through to the screen or the field below it.
    if (auto* group = Canvas()) group->interactable = accepted;
}

void GameUiComponent::Show() {
    // The object goes on first because PlayAnimation refuses to run in an inactive hierarchy, and
    // the show clip would be skipped.
    gameObject()->SetActive(true);
    AnimationInitialize();  // a component first made on an inactive object is created just now
    SetInput(false);
    // Set before the hook and before PlayShow, which may move the state on to Shown before it
    // returns.
    _state = UiState::Showing;
    OnShow();
    PlayShow();
    if (!OpenSoundEffect.empty()) {
        if (auto sound = GameServiceLocator::Sound()) sound->Play(OpenSoundEffect);
    }
}

void GameUiComponent::Hide() { Hide(nullptr); }

void GameUiComponent::Hide(std::function<void()> onComplete) {
    SetInput(false);
    _state = UiState::Hiding;
    OnHide();
    PlayHide(std::move(onComplete));
}

void GameUiComponent::OnShow() { Game::Trace(LogLevel::Debug, "UI (", detail::ShortClassName(typeid(*this)), ") OnShow "); }

void GameUiComponent::OnHide() { Game::Trace(LogLevel::Debug, "UI (", detail::ShortClassName(typeid(*this)), ") OnHide "); }

void GameUiComponent::OnAnimationShowComplete() { SetInput(true); }

void GameUiComponent::OnAnimationHideComplete() {
    // Input is restored before the object goes off, so the group is not left refusing input if
    // something other than Show switches the object on again.
    SetInput(true);
    gameObject()->SetActive(false);
}

void GameUiComponent::PlayShow() {
    CancelAnimation();
    SyncClips();
    auto shown = [this] {
        _state = UiState::Shown;
        OnAnimationShowComplete();
    };
    // PlayActive is passed as the second completion, so it starts after the state is Shown and
    // input is back on.
    if (!PlayAnimation(kShowClip, shown, [this] { PlayActive(); })) shown();
}

void GameUiComponent::PlayHide(std::function<void()> onComplete) {
    CancelAnimation();
    SyncClips();
    auto hidden = [this] {
        _state = UiState::Hidden;
        OnAnimationHideComplete();
    };
    // The completion is copied, not moved, since it is still needed below when nothing plays. Both
    // paths keep the same order: state and object first, then the caller, who can rely on the
    // object being off.
    if (PlayAnimation(kHideClip, hidden, onComplete)) return;
    hidden();
    if (onComplete) onComplete();
}

void GameUiComponent::PlayActive() {
    CancelAnimation();
    SyncClips();
    const bool played = PlayAnimation(kActiveClip, [this] { OnAnimationActiveComplete(); }, nullptr);
    if (played && ClipActive && !ClipActive->isLooping()) StartCoroutine(WatchActiveEnd());
}

platform::Task GameUiComponent::WatchActiveEnd() {
    while (Player() && Player()->isPlaying()) co_await platform::NextFrame{};
    if (auto* player = Player()) player->SetEnabled(false);
    _tracked = false;
    _task = {};
    OnAnimationActiveComplete();
}

bool GameUiComponent::PlayAnimation(const std::string& name, std::function<void()> animationComplete,
                                    std::function<void()> onFinished) {
    platform::Animation* player = Player();
    // A task cannot run under an inactive parent: such a component changes state at once.
    if (!player || !player->GetClip(name) || !gameObject()->activeInHierarchy()) return false;
    player->SetEnabled(false);
    player->clip = player->GetClip(name);
    player->Play(name);
    _task = StartCoroutine(ClipTask(name, std::move(animationComplete), std::move(onFinished)));
    _tracked = true;
    return true;
}

platform::Task GameUiComponent::ClipTask(std::string name, std::function<void()> animationComplete,
                                         std::function<void()> onFinished) {
    auto finish = [&] {
        // The handle is dropped before the completions run because they may start another clip:
        // PlayActive, for one, calls CancelAnimation, which would otherwise stop the very task it
        // is called from.
        _tracked = false;
        _task = {};
        if (animationComplete) animationComplete();
        if (onFinished) onFinished();
    };
    platform::Animation* player = Player();
    if (player) player->SetEnabled(false);
    platform::AnimationState* state = nullptr;
    if (player)
        for (const auto& s : player->states())
            if (s->enabled) {
                state = s.get();
                break;
            }
    // With no enabled state there is nothing to step, yet the completions still run, so the
    // component does not stay in Showing or Hiding.
    if (!state) {
        finish();
        co_return;
    }
    state->time = 0;
    // The state is looked up by name each frame: a clip added meanwhile may have replaced it.
    for (;;) {
        player = Player();
        state = player ? player->GetState(name) : nullptr;
        if (!state) {  // the player or its clip went away; nothing is left to finish
            _tracked = false;
            co_return;
        }
        const float length = state->length();
        if (state->time < length) {
            state->time += state->speed * platform::Time::unscaledDeltaTime();
            // A step past the end is clamped, or wrapped when looping. With a length of 0.25 and a
            // time of 0.24, a step of 0.02 gives 0.26: a plain clip stops at 0.25, a looping one
            // goes on from 0.01.
            if (state->time >= length) state->time = state->isLooping() ? state->time - length : length;
            // Sampled before waiting, so the exact last pose is applied one pass before finish
            // runs. A clip of zero length finishes without being sampled.
            player->Sample();
            co_await platform::WaitForEndOfFrame{};
            continue;
        }
        finish();
        co_return;
    }
}

void GameUiComponent::CancelAnimation() {
    if (_tracked && gameObject()->activeInHierarchy()) StopCoroutine(_task);
    _tracked = false;
    _task = {};
    if (platform::Animation* player = Player()) {
        // ClipTask steps the first enabled state it meets, so the old clip is stopped before
        // another may start.
        player->Stop();
        player->clip = nullptr;
        player->SetEnabled(false);
    }
}

void GameUiComponent::OnChangeSafeArea(const platform::Rect& area) {
    if (IgnoreSaveArea) return;
    auto* rect = dynamic_cast<platform::RectTransform*>(transform());
    const float w = float(platform::Screen::width()), h = float(platform::Screen::height());
    // A display size of zero would make the divisions below meaningless, so the anchors stay as
    // they are.
    if (!rect || w <= 0 || h <= 0) return;
    // Anchors are fractions of the display: on 1000 by 2000 pixels, an area at (0, 100) sized 1000
    // by 1800 gives (0, 0.05) to (1, 0.95).
    rect->SetAnchors({area.x / w, area.y / h}, {(area.x + area.width) / w, (area.y + area.height) / h});
}

}  // namespace Quorvel::UI::Core
