#pragma once
// The UI module: a component on the root of a scene's UI that owns every screen and window
// under it. One screen is active at a time; a window opens over it and closes on its own; the
// back key closes the topmost open window, else goes back a screen. It also fits the components
// to the display's safe area and drives a full-display input blocker.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/lifecycle.h"
#include "framework/core/tick_interfaces.h"
#include "framework/ui/i_game_ui.h"
#include "platform/core/rect.h"
#include "platform/scene/script.h"

namespace platform {
class AnimationClip;
class GameObject;
}  // namespace platform

namespace Quorvel::UI {

namespace Core {
class GameUiComponent;
}
class ScreenBase;

class GameModuleUI : public platform::Script, public Modules::IGameUI, public IAwake, public ITick {
public:
    /// How one screen replaces another.
    enum class AnimationTransitionType : std::int32_t {
        /// The active screen hides; the new one shows once that has ended.
        Sequence = 0,
        /// Both clips run together.
        Simultaneously = 1,
        /// Show() does nothing while another screen is active: the game hides the old screen and
        /// clears ActiveScreen itself before showing the next.
        Programmatically = 2,
    };

    GameModuleUI();

    /// Default "Show" clip of components that use default clips; the shared framework fade unless
    /// the scene sets another (empty: such components show at once).
    std::shared_ptr<platform::AnimationClip> ClipShow;
    /// Default "Hide" clip, likewise.
    std::shared_ptr<platform::AnimationClip> ClipHide;
    AnimationTransitionType Transition = AnimationTransitionType::Sequence;
    /// Full-display object that swallows pointer input while on (a transparent image placed last
    /// under the canvas, so it lies over every screen); optional.
    platform::Ref<platform::GameObject> BlockObject;
    /// Shown when the framework awakens the scene; optional.
    platform::Ref<ScreenBase> StartScreen;

    platform::Type ServiceInterface() const override { return platform::Type::Of<Modules::IGameUI>(); }
    bool IsReady() const override { return true; }

    std::shared_ptr<Modules::IScreen> GetActiveScreen() const override { return _activeScreen.lock(); }
    void SetActiveScreen(std::shared_ptr<Modules::IScreen> screen) override { _activeScreen = screen; }

    using Modules::IGameUI::Get;
    using Modules::IGameUI::Hide;
    using Modules::IGameUI::Show;
    /// First collected component of type `t` in hierarchy order; empty when none.
    std::shared_ptr<Modules::IGameUiComponent> Get(platform::Type t) override;
    std::shared_ptr<Modules::IGameUiComponent> Show(platform::Type t) override;
    std::shared_ptr<Modules::IWindow> Hide(platform::Type t) override;
    /// The active screen's BackScreen(); empty (and nothing happens) without an active screen.
    std::shared_ptr<Modules::IScreen> BackScreen() override;

    /// True while BlockObject is set and on (set by the game, or by a screen transition).
    bool IsBlocked() const override;
    /// Switches BlockObject; does nothing without one.
    void SetIsBlocked(bool blocked) override;

    /// Hides the last open window in hierarchy order; false when none is open.
    bool CloseWindow();
    void ApplySafeArea(const platform::Rect& area);

    /// Called by a screen that starts replacing `from` with `to`: input stays blocked until both
    /// have settled. Either may be null.
    void BeginTransition(Core::GameUiComponent* from, Core::GameUiComponent* to);
    /// True while a screen transition begun here is still running.
    bool IsTransitioning() const;

    /// Every component collected at start-up, in hierarchy order (destroyed ones read empty).
    const std::vector<platform::Ref<Core::GameUiComponent>>& Objects() const { return _objects; }

    void OnAwake() override;
    void OnTick(float dt) override;

protected:
    /// Collects the components, switches off all but StartScreen, registers them and itself.
    void Start() override;
    /// Applies the display's safe area when it has changed.
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void UpdateBlocker();

    std::vector<platform::Ref<Core::GameUiComponent>> _objects;
    int _objectCount = 0;
    platform::Rect _lastSafeArea;
    std::weak_ptr<Modules::IScreen> _activeScreen;
    platform::Ref<Core::GameUiComponent> _transitionFrom;
    platform::Ref<Core::GameUiComponent> _transitionTo;
    bool _blockedByGame = false;
    bool _transitionPending = false;
    bool _started = false;
    bool _registered = false;
};

}  // namespace Quorvel::UI
