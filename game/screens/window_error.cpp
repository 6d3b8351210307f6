/*
 * Carries an error text from any caller to the scene's error window. Open is the entry point: it
 * logs the message, finds the window, binds the text and then shows it.
 */
#include "game/screens/window_error.h"

#include "game/round/game.h"
#include "platform/app/debug.h"

namespace Sources {

std::shared_ptr<WindowError> WindowError::Bind(const std::string& message) {
    // Kept apart from the label, so Message() answers even when no label is set.
    m_message = message;
    if (platform::Text* label = _message.get()) label->text = message;
    return platform::SharedFrom(this);
}

void WindowError::Open(const std::string& message) {
    platform::Debug::Log("Error window: " + message);
    auto ui = Game::UI();
    auto window = ui ? ui->Get<WindowError>() : nullptr;
    if (!window) {
        platform::Debug::LogWarning("No error window in this scene: " + message);
        return;
    }
    // Bound before it shows, so the first drawn frame already says what happened.
    window->Bind(message);
    // The service is known to exist here, since the window could only have come from it.
    ui->Show<WindowError>();
}

void WindowError::OnOk() { Hide(); }

}  // namespace Sources
