#pragma once
// The base of every screen and window: one show/hide protocol on unscaled time. Showing switches
// the object on, plays "Show" with the component's input off, lets input in when it ends, then
// plays the idle "Active" clip; hiding turns input off, plays "Hide", switches the object off and
// then calls the caller's completion. Clips run on real time, so the UI moves while the game is
// paused; the clip player never advances by itself.

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/i_game_ui.h"
#include "platform/core/rect.h"
#include "platform/scene/script.h"
#include "platform/tasks/task.h"

namespace platform {
class Animation;
class AnimationClip;
class CanvasGroup;
}  // namespace platform

namespace Quorvel::UI::Core {

class GameUiComponent : public platform::Script, public virtual Modules::IGameUiComponent {
public:
    /// Where a component is in its protocol (hidden: object off).
    enum class UiState { Hidden, Showing, Shown, Hiding };

    static constexpr const char* kShowClip = "Show";
    static constexpr const char* kHideClip = "Hide";
    static constexpr const char* kActiveClip = "Active";

    /// Played on show; empty: the enclosing UI module's default when default clips are used.
    std::shared_ptr<platform::AnimationClip> ClipShow;
    /// Played on hide; empty: the module's default when default clips are used.
    std::shared_ptr<platform::AnimationClip> ClipHide;
    /// Played after the show animation; a looping one runs until the next Show or Hide.
    std::shared_ptr<platform::AnimationClip> ClipActive;
    /// Leave this component's anchors alone when the safe area changes.
    bool IgnoreSaveArea = false;
    /// Sound entry played through the sound service on show; empty for none.
    std::string OpenSoundEffect;

    /// Switches the object on and plays "Show" (at once shown when there is no such clip).
    void Show() override;
    void Hide();
    /// Plays "Hide", switches the object off, then calls `onComplete` (before returning when
    /// there is no hide clip). A later Show or Hide cancels it: `onComplete` is then never called.
    void Hide(std::function<void()> onComplete);

    /// The UI group on the object (added at creation); null before the creation step ran.
    platform::CanvasGroup* Canvas() const;
    UiState State() const { return _state; }
    /// True while a show or hide clip runs.
    bool IsTransitioning() const { return _state == UiState::Showing || _state == UiState::Hiding; }

    /// Fits the component's anchors to `area` (display pixels) unless IgnoreSaveArea is set.
    virtual void OnChangeSafeArea(const platform::Rect& area);

protected:
    GameUiComponent() = default;

    // Hooks. An override calls the base where it needs its effect (input, switching off).
    virtual void OnShow();
    virtual void OnHide();
    /// Lets pointer input reach the component again.
    virtual void OnAnimationShowComplete();
    /// Lets pointer input reach it again, then switches its object off.
    virtual void OnAnimationHideComplete();
    virtual void OnAnimationActiveComplete() {}

    /// The creation step: prepares the clip player, the UI group and the clips. A subclass that
    /// overrides Awake calls this first.
    void Awake() override;

    /// Take missing "Show"/"Hide" clips from the enclosing UI module. Set it before the
    /// component is created (in the constructor) for it to count.
    bool _useDefaultClips = true;

    void PlayShow();
    void PlayHide(std::function<void()> onComplete);
    void PlayActive();
    /// Plays the clip `name` on real time; false when there is no player or no such clip.
    bool PlayAnimation(const std::string& name, std::function<void()> animationComplete, std::function<void()> onFinished);
    /// Stops the running clip without calling any completion.
    void CancelAnimation();
    void AnimationInitialize();
    /// Registers `clip` under `name` and returns it; with no clip, the one the player already has.
    std::shared_ptr<platform::AnimationClip> AddClip(const std::shared_ptr<platform::AnimationClip>& clip, const std::string& name);

private:
    platform::Task ClipTask(std::string name, std::function<void()> animationComplete, std::function<void()> onFinished);
    platform::Task WatchActiveEnd();
    void SetInput(bool accepted);
    void SyncClips();
    platform::Animation* Player() const;

    platform::Ref<platform::Animation> _animation;
    platform::Ref<platform::CanvasGroup> _canvas;
    platform::Coroutine _task;
    bool _tracked = false;
    bool _initialized = false;
    UiState _state = UiState::Hidden;
};

}  // namespace Quorvel::UI::Core
