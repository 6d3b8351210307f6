#pragma once
// A window: shown over the active screen and closed on its own (or by the back key, topmost
// first). Derive from it:
//
//   class WindowPause : public Quorvel::UI::WindowBase { ... };
//   GameServiceLocator::UI()->Show<WindowPause>();
//   GameServiceLocator::UI()->Hide<WindowPause>();

#include "framework/ui/game_ui_component.h"
#include "framework/ui/i_game_ui.h"

namespace Quorvel::UI {

class WindowBase : public Core::GameUiComponent, public virtual Modules::IWindow {
public:
    using GameUiComponent::Hide;
    void Hide() override { GameUiComponent::Hide(nullptr); }

protected:
    WindowBase() = default;
};

}  // namespace Quorvel::UI
