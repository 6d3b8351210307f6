/*
 * Serves as a UI service that owns no components: it remembers the active screen and the blocked
 * flag, finds nothing by type and stays not ready.
 */
#pragma once

#include "framework/ui/i_game_ui.h"
#include "platform/core/object.h"

namespace Quorvel::Dummies {

/// Answers for the UI service until the real module registers: every lookup logs and finds nothing.
class DummyGameModuleUI : public platform::Object, public Modules::IGameUI {
public:
    DummyGameModuleUI() : platform::Object("DummyGameModuleUI") {}

    platform::Type ServiceInterface() const override { return platform::Type::Of<Modules::IGameUI>(); }

    std::shared_ptr<Modules::IScreen> GetActiveScreen() const override { return _activeScreen.lock(); }
    void SetActiveScreen(std::shared_ptr<Modules::IScreen> screen) override { _activeScreen = screen; }

    using Modules::IGameUI::Get;
    using Modules::IGameUI::Hide;
    using Modules::IGameUI::Show;
    std::shared_ptr<Modules::IGameUiComponent> Get(platform::Type t) override;
    std::shared_ptr<Modules::IGameUiComponent> Show(platform::Type t) override;
    std::shared_ptr<Modules::IWindow> Hide(platform::Type t) override;
    // Going back logs nothing, unlike the lookups by type.
    std::shared_ptr<Modules::IScreen> BackScreen() override { return nullptr; }

    bool IsBlocked() const override { return _isBlocked; }
    // The flag is only stored for IsBlocked to return; no object is switched on to hold input
    // back.
    void SetIsBlocked(bool blocked) override { _isBlocked = blocked; }
    bool IsReady() const override { return false; }

private:
    // Held weakly, so storing a screen here does not keep it alive; GetActiveScreen reads empty
    // once its last owner lets go.
    std::weak_ptr<Modules::IScreen> _activeScreen;
    bool _isBlocked = false;
};

}  // namespace Quorvel::Dummies
