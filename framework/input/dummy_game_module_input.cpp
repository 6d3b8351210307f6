/*
 * Hands the listeners gathered by a placeholder input module to the input module that replaces it,
 * so early subscribers need not subscribe again.
 */
#include "framework/input/dummy_game_module_input.h"

#include "framework/core/game.h"
#include "platform/core/debug_assert.h"

namespace Quorvel::Dummies {

void DummyGameModuleInput::CloneEventsTo(IGameModule& module) {
    auto* input = dynamic_cast<Modules::IModuleInput*>(&module);
    // Only a module filed under the same service interface replaces this one.
    AXE_DEBUG_ASSERT(input != nullptr, "a module's ServiceInterface is an interface it does not implement");
    // Returning before the first move leaves all three listener lists intact in this module.
    if (input == nullptr) {
        Game::Trace(LogLevel::Warning, "DummyGameModuleInput: replacement is not an input module, listeners kept");
        return;
    }
    _onPointDown.MoveListenersTo(input->OnPointDown());
    _onPointUp.MoveListenersTo(input->OnPointUp());
    _onPointMove.MoveListenersTo(input->OnPointMove());
}

}  // namespace Quorvel::Dummies
