/*
 * Builds a whole scene in code: a camera, an event system and one canvas that holds two screens, a
 * window and an input blocker. Registration hands the builder to SceneManager under the caller's
 * name. Buttons move between screens by naming a type to the UI service, which they look up when
 * pressed. The language button sets the next language on the localization service, and the texts
 * catch up through its change event. Build order matters: GameModuleUI comes before the screens,
 * and the blocker is the last child of the canvas.
 */
#include "game/scene/ui_demo.h"

#include <string>

#include "framework/core/event.h"
#include "framework/core/game_service_locator.h"
#include "framework/localization/i_localization.h"
#include "framework/localization/localize.h"
#include "framework/ui/game_module_ui.h"
#include "framework/ui/screen_base.h"
#include "framework/ui/ui_back_button.h"
#include "framework/ui/window_base.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/script.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace platform;
using Quorvel::GameServiceLocator;

namespace Sources {
namespace {

const glm::vec4 kPanel{0.12f, 0.15f, 0.26f, 1};
const glm::vec4 kAccent{0.96f, 0.62f, 0.2f, 1};
const glm::vec4 kInk{0.15f, 0.1f, 0.05f, 1};

// The types are empty on purpose: Show and Hide pick their target by type, so each screen or
// window needs a class of its own.
class DemoScreenFirst : public Quorvel::UI::ScreenBase {};
class DemoScreenSecond : public Quorvel::UI::ScreenBase {};
class DemoWindow : public Quorvel::UI::WindowBase {};

// Shows the current language's own name ("Deutsch") and follows changes.
class LanguageName : public Script {
protected:
    // Listens first, then refreshes once, so a language changed while this object was disabled is
    // caught up with. Without a localization service the text stays as it is.
    void OnEnable() override {
        auto loc = GameServiceLocator::Localization();
        if (!loc) return;
        m_onLocalize = loc->OnLocalize().Listen(this, &LanguageName::Refresh);
        Refresh();
    }
    void OnDisable() override { m_onLocalize.Reset(); }

private:
    Quorvel::ScopedListener m_onLocalize;

    // Does nothing unless this object also carries a Text and the service is present.
    void Refresh() {
        auto loc = GameServiceLocator::Localization();
        if (auto* text = GetComponent<Text>(); text && loc) text->text = loc->CurrentLanguage().localizedName;
    }
};

// The cast is unchecked: `go` must have been created with a RectTransform, as Element does.
RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(&go->transform()); }

// `size` is added to the span between the anchors. With equal anchors it is the size itself; with
// anchors 0 to 1 a negative value is an inset. The parent is set without keeping the world
// position, so the values that follow are relative to the parent.
GameObject* Element(const char* name, Transform* parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                    glm::vec2 size) {
    GameObject* go = GameObject::Create<RectTransform>(name);
    RectTransform* rt = Rt(go);
    rt->SetParent(parent, false);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

GameObject* Fill(const char* name, Transform* parent) { return Element(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0}); }

// A text filled from a key in the current language, shrinking to fit its box.
Text* Localized(GameObject* go, const char* key, int size, glm::vec4 color, FontStyle style = FontStyle::Bold) {
    auto* t = go->AddComponent<Text>();
    t->fontSize = size;
    // Integer division: 56 gives 18 and 80 gives 26 as the smallest size best fit may choose.
    t->minFontSize = size / 3;
    t->bestFit = true;
    t->fontStyle = style;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    // A label must not take the press from the button image under it.
    t->raycastTarget = false;
    go->AddComponent<Quorvel::Localization::Localize>()->key = key;
    return t;
}

// `y` is measured from the parent's centre, upwards. The Button is returned without a listener, so
// the caller decides what a click does.
Button* AccentButton(const char* name, Transform* parent, float y, const char* key) {
    GameObject* go = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {640, 150});
    auto* image = go->AddComponent<Image>();
    image->color = kAccent;
    image->cornerRadius = 40;
    // The label fills the button less its insets: 640 - 72 = 568 wide and 150 - 24 = 126 high.
    Localized(Element("Label", &go->transform(), {0, 0}, {1, 1}, {0, 0}, {-72, -24}), key, 56, kInk);
    return go->AddComponent<Button>();
}

// The title stretches across the top edge, 80 free at each side, 300 below the top. The screen
// component goes on the same object as the background, so both are shown and hidden together.
template <class TScreen>
TScreen* BuildScreen(const char* name, Transform* canvas, glm::vec4 background, const char* titleKey) {
    GameObject* go = Fill(name, canvas);
    go->AddComponent<Image>()->color = background;
    Localized(Element("Title", &go->transform(), {0, 1}, {1, 1}, {0, -300}, {-160, 200}), titleKey, 96, glm::vec4(1));
    return go->AddComponent<TScreen>();
}

// Steps through the asset's languages; the Localize components follow by themselves.
void NextLanguage() {
    auto loc = GameServiceLocator::Localization();
    // An empty list must stop here: the modulo and the index below both need at least one
    // language.
    if (!loc || loc->Languages().empty()) return;
    const auto& languages = loc->Languages();
    // Stays 0 when the current key is not in the list, so the first language is chosen. With two
    // languages, index 1 gives (1 + 1) % 2 = 0 and wraps round.
    std::size_t next = 0;
    for (std::size_t i = 0; i < languages.size(); ++i)
        if (languages[i].key == loc->CurrentLanguage().key) next = (i + 1) % languages.size();
    loc->Set(languages[next]);
}

void BuildDemo() {
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->backgroundColor = {0.05f, 0.06f, 0.1f, 1};
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    GameObject* canvasObj = GameObject::Create<RectTransform>("UI");
    canvasObj->AddComponent<Canvas>();
    canvasObj->AddComponent<CanvasScaler>();
    auto* ui = canvasObj->AddComponent<Quorvel::UI::GameModuleUI>();  // before the screens: they take its clips
    Transform* canvas = &canvasObj->transform();

    auto* first = BuildScreen<DemoScreenFirst>("ScreenFirst", canvas, kPanel, "ui_demo_first_title");
    // The lambda captures nothing and asks for the UI service at the press, so building the scene
    // does not depend on that service being registered.
    AccentButton("Next", first->transform(), 200, "ui_demo_next")->onClick.AddListener([] {
        GameServiceLocator::UI()->Show<DemoScreenSecond>();
    });
    AccentButton("OpenWindow", first->transform(), 0, "ui_demo_open_window")->onClick.AddListener([] {
        GameServiceLocator::UI()->Show<DemoWindow>();
    });
    AccentButton("Language", first->transform(), -200, "settings_language")->onClick.AddListener(&NextLanguage);
    // The button above has its centre at -200 and is 150 high, so it ends at -275. This box is 80
    // high around -330 and starts at -290, which leaves a gap of 15.
    GameObject* languageName = Element("LanguageName", first->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -330}, {640, 80});
    auto* nameText = languageName->AddComponent<Text>();
    nameText->fontSize = 44;
    nameText->alignment = TextAnchor::MiddleCenter;
    nameText->color = {0.8f, 0.85f, 1, 1};
    nameText->raycastTarget = false;
    // Added after the Text, because Refresh looks for a Text on this same object. No Localize
    // here: the string comes from the language itself, not from a key.
    languageName->AddComponent<LanguageName>();

    auto* second = BuildScreen<DemoScreenSecond>("ScreenSecond", canvas, {0.2f, 0.12f, 0.22f, 1}, "ui_demo_second_title");
    // No click listener is added: going back is left to the UIBackButton on the button's own
    // object.
    AccentButton("Back", second->transform(), 200, "back")->gameObject()->AddComponent<Quorvel::UI::UIBackButton>();
    AccentButton("OpenWindow", second->transform(), 0, "ui_demo_open_window")->onClick.AddListener([] {
        GameServiceLocator::UI()->Show<DemoWindow>();
    });

    // Created after both screens, so as a later sibling it is drawn over whichever one is showing.
    GameObject* windowObj = Fill("Window", canvas);
    windowObj->AddComponent<Image>()->color = {0, 0, 0, 0.55f};  // dims the screen and takes its presses
    GameObject* panel = Element("Panel", &windowObj->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {880, 900});
    auto* panelImage = panel->AddComponent<Image>();
    panelImage->color = {0.2f, 0.25f, 0.4f, 1};
    panelImage->cornerRadius = 48;
    Localized(Element("Title", &panel->transform(), {0, 1}, {1, 1}, {0, -130}, {-80, 160}), "ui_demo_window_title", 80,
              glm::vec4(1));
    Localized(Element("Text", &panel->transform(), {0, 0.5f}, {1, 0.5f}, {0, 40}, {-120, 320}), "ui_demo_window_text", 52,
              {0.85f, 0.88f, 1, 1}, FontStyle::Normal)
        ->wrap = true;
    AccentButton("Close", &panel->transform(), -300, "close")->onClick.AddListener([] {
        GameServiceLocator::UI()->Hide<DemoWindow>();
    });
    // The window component sits on the dimming root, not on the panel, so the dimmer and the panel
    // come and go as one.
    windowObj->AddComponent<DemoWindow>();

    // Last child: drawn over everything, it swallows presses while a screen transition runs.
    GameObject* blocker = Fill("Blocker", canvas);
    blocker->AddComponent<Image>()->color = {0, 0, 0, 0};
    // Starts inactive; left active, it would take every press from the first frame.
    blocker->SetActive(false);
    ui->BlockObject = Ref<GameObject>(blocker);
    ui->StartScreen = Ref<Quorvel::UI::ScreenBase>(first);
}

}  // namespace

void RegisterUiDemo(const std::string& sceneName) { SceneManager::Register(sceneName, &BuildDemo); }

}  // namespace Sources
