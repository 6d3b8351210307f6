#pragma once
// The pause window: stops the game's clock while open and shows the current and best score.

#include <optional>

#include "framework/ui/window_base.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

namespace Sources {

class WindowPause : public Quorvel::UI::WindowBase {
public:
    // Set in the scene.
    platform::Ref<platform::Text> m_currentScoreInfo;
    platform::Ref<platform::Text> m_bestScoreInfo;
    /// Where Restart and Menu lead; set by the screens' content.
    std::optional<platform::Type> m_restartScreen;
    std::optional<platform::Type> m_menuScreen;

    void SetScoresInfo();
    void OnContinue();
    void OnRestart();
    void OnMenu();
    void OnClose();

protected:
    void OnShow() override;
    void OnHide() override;
};

/// "{0}: {1}" lines of the current and best score, shared by the pause and game-over screens.
void FillScoreLines(platform::Text* current, platform::Text* best);

}  // namespace Sources
