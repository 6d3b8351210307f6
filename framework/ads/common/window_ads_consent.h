#pragma once
// The window that asks the player whether ads may be personalised. It shows itself whenever the
// stored consent is Request (set by the ads module on first start) and records the answer as
// Granted or Denied, which lets the ads module initialise its networks either way.
//
// Its controls are children of `root` found by name: "TitleText", "MainText", "AgreeText"
// (texts), "AcceptButton" and "DeniedButton" (buttons with their label on themselves or a child).

#include <string>

#include "framework/core/event.h"
#include "framework/core/lifecycle.h"
#include "framework/ui/window_base.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
}

namespace Quorvel {
class DataOptions;
}

namespace Quorvel::Ads::Common {

class WindowAdsConsent : public UI::WindowBase, public IAwake {
public:
    struct Content {
        std::string Title;
        std::string Main;
        std::string Agree;
        std::string Accept;
        std::string Denied;
    };
    static const Content English;
    static const Content LocalizationKeys;

    /// Where the controls are found; unset: the window's own object (decided when it starts).
    platform::Ref<platform::GameObject> root;

    /// Checks the options once and after every change: consent Request shows the window.
    void OnAwake() override;
    /// Records the answer (Granted for true, Denied for false) and hides the window.
    void SetConsent(bool value);
    /// Opens the application configuration's PrivacyUrl in the browser: a web page, so http and
    /// https only (Application::OpenWebPage refuses anything else with an error line).
    void OpenPrivacy();

    /// Tool: five empty controls under `root`, named as above, in that order.
    void GenerateControls();
    /// Tool: the five controls built with their English texts and localisation keys (the
    /// buttons with an image and a label child "text"). Controls that exist are reused.
    void GenerateControlsVexaUI();

protected:
    void Start() override;
    void OnDestroy() override;
    /// Puts each text of `content` into its control; a missing control or text is logged.
    virtual void SetContent(const Content& content);
    /// Connects the two buttons to SetConsent; a missing one is skipped silently.
    virtual void SetButtonEvents();

private:
    void CheckOptions(DataOptions& options);
    void SetText(const std::string& target, const std::string& text);
    platform::GameObject* Root();

    ScopedListener _onChangeOptions;
};

}  // namespace Quorvel::Ads::Common
