#pragma once
// The game-over screen: the round's score and the best one. Showing it stops the game and, at
// most once a week, asks for a rating.

#include <optional>

#include "framework/ui/screen_base.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

namespace Sources {

class ScreenGameOver : public Quorvel::UI::ScreenBase {
public:
    // Set in the scene.
    platform::Ref<platform::Text> m_currentScoreInfo;
    platform::Ref<platform::Text> m_bestScoreInfo;
    /// Where Restart (after the balance reload) and Menu lead; set by the screens' content.
    std::optional<platform::Type> m_restartScreen;
    std::optional<platform::Type> m_menuScreen;

    /// The back key cannot leave this screen.
    std::shared_ptr<Quorvel::UI::ScreenBase> BackScreen() override { return nullptr; }

    void SetScoresInfo();
    /// The rating prompt when a week has passed since the last one (moving the date on).
    void CheckRating();
    void OnRestart();
    void OnMenu();
    void OnClose();

protected:
    void OnShow() override;

private:
    bool m_restarting = false;
};

}  // namespace Sources
