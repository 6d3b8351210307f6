#pragma once
// A screen: exactly one is active at a time. Showing one hides the active screen (by the UI
// module's transition) and remembers it as the place to go back to.
//
//   class ScreenMenu : public Quorvel::UI::ScreenBase {
//   protected:
//       void OnShow() override { ScreenBase::OnShow(); /* attach listeners, fill texts */ }
//       void OnHide() override { ScreenBase::OnHide(); /* detach them */ }
//   };
//   GameServiceLocator::UI()->Show<ScreenMenu>();

#include <memory>

#include "framework/ui/game_ui_component.h"
#include "framework/ui/i_game_ui.h"

namespace Quorvel::UI {

class GameModuleUI;

class ScreenBase : public Core::GameUiComponent, public virtual Modules::IScreen {
public:
    /// A fixed screen to go back to; unset: the screen that was active when this one was shown.
    platform::Ref<ScreenBase> ScreenForBack;

    /// Becomes the active screen, replacing the current one by the module's transition.
    void Show() override;
    /// Shows the back target and returns it; empty (nothing happens) when there is none.
    /// Screens override it for their own back behaviour.
    virtual std::shared_ptr<ScreenBase> BackScreen();

protected:
    ScreenBase() = default;

    /// The screen to go back to.
    platform::Ref<ScreenBase> _backScreen;

private:
    void DoShow();
    GameModuleUI* Module() const;
};

}  // namespace Quorvel::UI
