#pragma once
// The settings window: sound and music on or off with their volumes, vibration, notifications
// and the language. Every change applies at once through the options record (the sound module
// follows its change notice) and is written to disk when the window closes.

#include "framework/ui/window_base.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace Sources {

class WindowSettings : public Quorvel::UI::WindowBase {
public:
    platform::Ref<platform::Toggle> m_soundToggle;
    platform::Ref<platform::Slider> m_soundVolume;
    platform::Ref<platform::Toggle> m_musicToggle;
    platform::Ref<platform::Slider> m_musicVolume;
    platform::Ref<platform::Toggle> m_vibrationToggle;
    platform::Ref<platform::Toggle> m_notificationsToggle;
    /// The current language's own name ("Deutsch").
    platform::Ref<platform::Text> m_languageName;

    void OnSoundToggle(bool on);
    void OnSoundVolume(float value);
    void OnMusicToggle(bool on);
    void OnMusicVolume(float value);
    void OnVibrationToggle(bool on);
    void OnNotificationsToggle(bool on);
    /// Steps through the localization's languages, wrapping around.
    void OnNextLanguage();
    void OnPreviousLanguage();
    void OnClose();

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void Refresh();
    void StepLanguage(int direction);
    static void SetSwitchLabel(platform::Toggle* toggle, bool on);
};

}  // namespace Sources
