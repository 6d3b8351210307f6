/*
 * Answers each lookup by type with an error in the log and an empty pointer, so a caller that asks
 * too early must still test the result.
 */
#include "framework/ui/dummy_game_module_ui.h"

#include "platform/app/debug.h"

namespace Quorvel::Dummies {

std::shared_ptr<Modules::IGameUiComponent> DummyGameModuleUI::Get(platform::Type) {
    platform::Debug::LogError("GameUI not initialized");
    return nullptr;
}

std::shared_ptr<Modules::IGameUiComponent> DummyGameModuleUI::Show(platform::Type) {
    platform::Debug::LogError("GameUI not initialized");
    return nullptr;
}

std::shared_ptr<Modules::IWindow> DummyGameModuleUI::Hide(platform::Type) {
    platform::Debug::LogError("GameUI not initialized");
    return nullptr;
}

}  // namespace Quorvel::Dummies
