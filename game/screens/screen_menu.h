#pragma once
// The title screen: the best score, Play (on to the recharge screen), the shop, the settings
// window and the privacy policy. Closing it or the back key quits the program.

#include <memory>

#include "framework/core/event.h"
#include "framework/ui/screen_base.h"
#include "platform/ui/text.h"

namespace platform {
class GameObject;
}

namespace Sources {

class ScreenMenu : public Quorvel::UI::ScreenBase {
public:
    platform::Ref<platform::Text> m_bestScoreInfo;
    /// Hidden when the configuration names no privacy address: a button that opens nothing lies.
    platform::Ref<platform::GameObject> m_privacyPolicyBtn;

    /// Quits, then goes back as any screen does.
    std::shared_ptr<Quorvel::UI::ScreenBase> BackScreen() override;

    /// The argument is not used: the line always shows the session's best.
    void OnChangeBestScore(int value);
    /// The language changed while the menu is up: its composed label follows at once.
    void OnLocalize();

    void OnPlay();
    void OnShop();
    void OnSettings();
    void OnPrivacyPolicy();
    void OnClose();

protected:
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    void RefreshBestScore();
    void Unsubscribe();

    Quorvel::ScopedListener m_onBestScore;
    Quorvel::ScopedListener m_onLocalize;  // a language switch while shown
};

}  // namespace Sources
