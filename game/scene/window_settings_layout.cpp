// The settings window: one row per option, a switch on the right of each, a volume slider
// under sound and music, the language with arrows to step through the list.

#include "game/scene/disabled_look.h"
#include "game/scene/menu_layouts.h"
#include "game/scene/ui_kit.h"
#include "game/screens/window_settings.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace Sources {

using namespace platform;
using UiKit::Element;
using UiKit::Fill;
using UiKit::Label;
using UiKit::Panel;
using UiKit::Row;
using UiKit::Value;

namespace {

// Unchecked cast: valid only for objects whose transform is a RectTransform, such as those made by
// the UiKit builders.
RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(&go->transform()); }

// A pill that lights up in the accent when on, its word ("On"/"Off") set by the window.
Toggle* Switch(Transform* row) {
    // Takes the right 32 % of the row and the middle 80 % of its height.
    GameObject* go = Element("Switch", row, {0.68f, 0.1f}, {1, 0.9f}, {0, 0}, {0, 0});
    Panel(go, UiKit::kPanelLight, 40);
    Image* lit = Panel(Element("Lit", &go->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}), UiKit::kAccent, 40);
    // The lit layer covers the whole pill, so it must let presses through to the pill, where the
    // Toggle sits.
    lit->raycastTarget = false;
    // Created after the lit layer so that the word is drawn on top of it in both states.
    Value(Element("Label", &go->transform(), {0, 0}, {1, 1}, {0, 0}, {-30, -16}), 46, UiKit::kText);
    auto* toggle = go->AddComponent<Toggle>();
    // The toggle shows and hides this graphic with its value, which is what makes the pill light
    // up.
    toggle->graphic = Ref<Graphic>(lit);
    return toggle;
}

// The name ends at 0.64 of the row and the switch starts at 0.68, so a long translation shrinks in
// its own box instead of running under the pill.
Toggle* SwitchRow(const std::string& name, Transform* panel, float y0, float y1, const std::string& key) {
    GameObject* row = Row(name, panel, y0, y1);
    Label(Element("Name", &row->transform(), {0, 0}, {0.64f, 1}, {0, 0}, {0, 0}), key, 54, UiKit::kText,
          TextAnchor::MiddleLeft);
    return Switch(&row->transform());
}

Slider* VolumeRow(const std::string& name, Transform* panel, float y0, float y1) {
    GameObject* row = Row(name, panel, y0, y1);
    Label(Element("Name", &row->transform(), {0, 0}, {0.3f, 1}, {0, 0}, {0, 0}), "settings_volume", 40, UiKit::kTextDim,
          TextAnchor::MiddleLeft, FontStyle::Normal);
    // The track is 40 % of the row's height, and its width is cut by 40 so that the round handle
    // has room at the ends.
    GameObject* go = Element("Slider", &row->transform(), {0.32f, 0.3f}, {1, 0.7f}, {0, 0}, {-40, 0});
    Panel(go, UiKit::kPanelLight, 20);
    GameObject* fill = Element("Fill", &go->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Panel(fill, UiKit::kAccent, 20)->raycastTarget = false;
    // A 72 by 72 square with a corner radius of 36 is a circle. It hangs on a point anchor at the
    // track's left middle, and the slider moves it from there.
    GameObject* handle = Element("Handle", &go->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {72, 72});
    Panel(handle, UiKit::kText, 36)->raycastTarget = false;
    auto* slider = go->AddComponent<Slider>();
    slider->fillRect = Ref<RectTransform>(Rt(fill));
    slider->handleRect = Ref<RectTransform>(Rt(handle));
    auto* look = go->AddComponent<DisabledLook>();
    look->m_selectable = Ref<Selectable>(slider);
    // The group is on the track's object, so it reaches the fill and the handle too, and the whole
    // slider can change its look at once.
    look->m_group = Ref<CanvasGroup>(go->AddComponent<CanvasGroup>());
    return slider;
}

}  // namespace

// Builds the widgets first, then adds the window component, fills its references and connects the
// listeners last, so that a handler finds the references already set. No values are set on
// switches or sliders here.
WindowSettings* BuildWindowSettings(Transform* canvas) {
    GameObject* go = Fill("WindowSettings", canvas);
    UiKit::Dimmer(go);
    // Both horizontal anchors are 0.5, so 920 is the full width. Vertically the panel stretches
    // from 0.12 to 0.96: on a 1920 high canvas that is about 1613 pixels, with some 230 left free
    // for the banner.
    GameObject* panel = Element("Panel", &go->transform(), {0.5f, UiKit::kBannerClear}, {0.5f, 0.96f}, {0, 0}, {920, 0});
    // Opaque: the menu's big letters behind would muddle the rows.
    Panel(panel, {UiKit::kPanel.r, UiKit::kPanel.g, UiKit::kPanel.b, 1});
    Transform* p = &panel->transform();

    Label(Element("Title", p, {0, 0.89f}, {1, 0.98f}, {0, 0}, {-120, 0}), "settings_title", 84, UiKit::kAccent);
    // The row heights are fractions of the panel. Each volume row starts exactly where its switch
    // row ends (0.78, then 0.58), so the pair reads as one group, and gaps of 0.01 or more part
    // the groups. Moving one row means shifting the ones below it.
    Toggle* sound = SwitchRow("Sound", p, 0.78f, 0.88f, "settings_sound");
    Slider* soundVolume = VolumeRow("SoundVolume", p, 0.69f, 0.78f);
    Toggle* music = SwitchRow("Music", p, 0.58f, 0.68f, "settings_music");
    Slider* musicVolume = VolumeRow("MusicVolume", p, 0.49f, 0.58f);
    Toggle* vibration = SwitchRow("Vibration", p, 0.37f, 0.47f, "settings_vibration");
    Toggle* notifications = SwitchRow("Notifications", p, 0.26f, 0.36f, "settings_notifications");

    GameObject* language = Row("Language", p, 0.14f, 0.24f);
    Transform* lt = &language->transform();
    Label(Element("Name", lt, {0, 0}, {0.38f, 1}, {0, 0}, {0, 0}), "settings_language", 54, UiKit::kText,
          TextAnchor::MiddleLeft);
    // The empty key leaves the button without a translated text; the arrow is a separate label
    // below, the same in every language.
    platform::Button* previous =
        UiKit::Button(Element("Previous", lt, {0.4f, 0.1f}, {0.52f, 0.9f}, {0, 0}, {0, 0}), "", 56, UiKit::kPanelLight);
    Value(Element("Label", previous->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}), 56, UiKit::kText)->text = "<";
    // Fills the space between the arrows, 0.52 to 0.88, less 20 in each direction. Its text is set
    // through the window's m_languageName.
    Text* languageName = Value(Element("Current", lt, {0.52f, 0}, {0.88f, 1}, {0, 0}, {-20, -20}), 52, UiKit::kText);
    platform::Button* next =
        UiKit::Button(Element("Next", lt, {0.88f, 0.1f}, {1, 0.9f}, {0, 0}, {0, 0}), "", 56, UiKit::kPanelLight);
    Value(Element("Label", next->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}), 56, UiKit::kText)->text = ">";

    platform::Button* close =
        UiKit::Button(Element("Close", p, {0.5f, 0.02f}, {0.5f, 0.11f}, {0, 0}, {480, 0}), "close", 56);

    auto* window = go->AddComponent<WindowSettings>();
    window->m_soundToggle = Ref<Toggle>(sound);
    window->m_soundVolume = Ref<Slider>(soundVolume);
    window->m_musicToggle = Ref<Toggle>(music);
    window->m_musicVolume = Ref<Slider>(musicVolume);
    window->m_vibrationToggle = Ref<Toggle>(vibration);
    window->m_notificationsToggle = Ref<Toggle>(notifications);
    window->m_languageName = Ref<Text>(languageName);

    // The listeners hold a Ref instead of the raw pointer and test it on each call, so an event
    // that arrives after the window is destroyed does nothing.
    Ref<WindowSettings> self(window);
    sound->onValueChanged.AddListener([self](bool on) { if (self) self->OnSoundToggle(on); });
    music->onValueChanged.AddListener([self](bool on) { if (self) self->OnMusicToggle(on); });
    vibration->onValueChanged.AddListener([self](bool on) { if (self) self->OnVibrationToggle(on); });
    notifications->onValueChanged.AddListener([self](bool on) { if (self) self->OnNotificationsToggle(on); });
    soundVolume->onValueChanged.AddListener([self](float v) { if (self) self->OnSoundVolume(v); });
    musicVolume->onValueChanged.AddListener([self](float v) { if (self) self->OnMusicVolume(v); });
    previous->onClick.AddListener([self] { if (self) self->OnPreviousLanguage(); });
    next->onClick.AddListener([self] { if (self) self->OnNextLanguage(); });
    close->onClick.AddListener([self] { if (self) self->OnClose(); });
    return window;
}

}  // namespace Sources
