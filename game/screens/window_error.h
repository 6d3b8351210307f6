#pragma once
// The error window: what went wrong, and a button to close it.

#include <memory>
#include <string>

#include "framework/ui/window_base.h"
#include "platform/ui/text.h"

namespace Sources {

class WindowError : public Quorvel::UI::WindowBase {
public:
    platform::Ref<platform::Text> _message;

    /// Puts `message` in the window; returns the window, so `Show<WindowError>()->Bind(text)` reads.
    std::shared_ptr<WindowError> Bind(const std::string& message);
    /// The text bound last.
    const std::string& Message() const { return m_message; }

    /// Shows the window through the UI service with `message`; logs the message as a warning
    /// instead when the scene has no such window (a failure must never pass unseen).
    static void Open(const std::string& message);

    void OnOk();

private:
    std::string m_message;
};

}  // namespace Sources
