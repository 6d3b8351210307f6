/*
 * Finds the module above the screen, hides the module's active screen the way its transition asks
 * and makes this one active in DoShow, while _backScreen records where to return.
 */
#include "framework/ui/screen_base.h"

#include <typeinfo>

#include "framework/core/game.h"
#include "framework/core/handle_base.h"
#include "framework/ui/game_module_ui.h"
#include "platform/scene/game_object.h"

namespace Quorvel::UI {

GameModuleUI* ScreenBase::Module() const {
    for (platform::Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* module = t->gameObject()->GetComponent<GameModuleUI>()) return module;
    return nullptr;
}

void ScreenBase::Show() {
    GameModuleUI* module = Module();
    if (!module) {
        Game::Trace(LogLevel::Warning, "UI (", detail::ShortClassName(typeid(*this)), ") is under no UI module; shown alone");
        GameUiComponent::Show();
        return;
    }
    auto activeScreen = module->GetActiveScreen();
    auto* active = dynamic_cast<ScreenBase*>(activeScreen.get());
    // Showing the active screen again keeps its old target; otherwise it would become its own way
    // back.
    if (!ScreenForBack && active != this) _backScreen = platform::Ref<ScreenBase>(active);
    if (!active) {
        DoShow();
        return;
    }
    switch (module->Transition) {
        case GameModuleUI::AnimationTransitionType::Sequence: {
            // The hide clip may outlast this screen, so the callback holds a reference that reads
            // empty after destruction instead of a bare this.
            platform::Ref<ScreenBase> self(this);
            active->Hide([self] {
                if (ScreenBase* screen = self.get()) screen->DoShow();
            });
            // Comes after Hide because the blocker is set from the components' current states:
            // called earlier, it would find neither in transition and leave input open.
            module->BeginTransition(active, this);
            return;
        }
        case GameModuleUI::AnimationTransitionType::Simultaneously:
            active->Hide();
            DoShow();
            module->BeginTransition(active, this);
            return;
        case GameModuleUI::AnimationTransitionType::Programmatically:
            return;
    }
}

void ScreenBase::DoShow() {
    GameUiComponent::Show();
    // Under Sequence this runs only when the old screen has gone, so until then the module still
    // reports the old one as active.
    if (GameModuleUI* module = Module()) module->SetActiveScreen(platform::SharedFrom(this));
}

std::shared_ptr<ScreenBase> ScreenBase::BackScreen() {
    if (ScreenForBack) _backScreen = ScreenForBack;
    // This is an ordinary Show, so it records a target in turn: going back from a shop to a menu
    // makes the shop the menu's target, unless the menu has a ScreenForBack.
    if (ScreenBase* target = _backScreen.get()) target->Show();
    return _backScreen.lock();
}

}  // namespace Quorvel::UI
