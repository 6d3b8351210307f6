/*
 * Finds the consent window's controls by name, shows the window when an answer is wanted and
 * stores the player's choice. An options check, made once on awake and again on each change event,
 * decides about showing; a button click leads to SetConsent, which writes the options and hides
 * the window. Click and text lookups go through Root(), so an assigned root and the window's own
 * object work alike. The two generator methods build the same named controls that those lookups
 * search for.
 */
#include "framework/ads/common/window_ads_consent.h"

#include "framework/core/application_events.h"
#include "framework/core/game.h"
#include "framework/localization/localize.h"
#include "framework/services/app_config.h"
#include "framework/services/data_options.h"
#include "platform/app/application.h"
#include "platform/app/debug.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Quorvel::Ads::Common {
namespace {

using platform::GameObject;

// GenerateControls creates these; the same names are written out again in the button, text and
// generator code, so a rename has to reach each of those places.
constexpr const char* kNames[] = {"TitleText", "MainText", "AgreeText", "AcceptButton", "DeniedButton"};

// A component on the object itself wins over one on a child, so a button may carry its label
// either way.
template <class T>
T* OnSelfOrChild(GameObject* go) {
    if (T* own = go->GetComponent<T>()) return own;
    return go->GetComponentInChildren<T>(true);
}

// Null for a null parent or an unmatched name, so callers need only one test.
GameObject* Child(GameObject* parent, const char* name) {
    platform::Transform* t = parent ? parent->transform().Find(name) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// Looks under owner first, then under parent, and only then creates. A reused control is also
// moved under parent and gets scale 1 and position 0, so its earlier placement is lost. parent
// must not be null.
GameObject* FindOrCreate(GameObject* owner, GameObject* parent, const char* name) {
    GameObject* go = Child(owner, name);
    if (!go) go = Child(parent, name);
    if (!go) go = GameObject::Create<platform::RectTransform>(name);
    go->transform().SetParent(&parent->transform(), false);
    go->transform().SetLocalScale(glm::vec3(1.0f));
    go->transform().SetLocalPosition(glm::vec3(0.0f));
    return go;
}

}  // namespace

// Initialised by position: the order must stay Title, Main, Agree, Accept, Denied, as in the
// struct.
const WindowAdsConsent::Content WindowAdsConsent::English{
    "Personalize Your Ad Experience",
    "Our game shows advertisements for third-party products and services. These ads may be personalized to your "
    "preferences and behavior: the device data collected while you play is shared with the advertising partners we "
    "work with, who analyze it so that the ads you see match your needs and interests.\n\nIf you do not want "
    "personalized ads, tap 'DISAGREE'. You will still see ads, but they may be less relevant to you.",
    "By agreeing, you confirm that you are over the age of 16 and would like a personalized ad experience.",
    "AGREE",
    "DISAGREE",
};

const WindowAdsConsent::Content WindowAdsConsent::LocalizationKeys{
    "ads_consent_title", "ads_consent_main", "ads_consent_agree", "ads_consent_accept", "ads_consent_denied",
};

GameObject* WindowAdsConsent::Root() { return root ? root.get() : gameObject(); }

// The listener reports only later changes, so a Request that is already stored is checked first.
void WindowAdsConsent::OnAwake() {
    if (auto options = Game::Options()) CheckOptions(*options);
    _onChangeOptions = Game::Application().OnChangeOptions().Listen(this, &WindowAdsConsent::CheckOptions);
}

void WindowAdsConsent::OnDestroy() {
    _onChangeOptions.Reset();
    WindowBase::OnDestroy();
}

// Only opens: a change to Granted or Denied does not hide a window that is showing.
void WindowAdsConsent::CheckOptions(DataOptions& options) {
    if (options.PrivacyDataConsent() == PrivacyDataConsent::Request) Show();
}

void WindowAdsConsent::Start() {
    if (!root) root = platform::Ref<GameObject>(gameObject());
    SetButtonEvents();
}

void WindowAdsConsent::SetButtonEvents() {
    // The answer is captured by value, since the click comes after this method has returned.
    auto connect = [this](const char* name, bool value) {
        GameObject* go = Child(Root(), name);
        if (!go) return;
        if (auto* button = OnSelfOrChild<platform::Button>(go)) button->onClick.AddListener(this, [this, value] { SetConsent(value); });
    };
    connect("AcceptButton", true);
    connect("DeniedButton", false);
}

// Without options nothing is recorded, yet the window still hides.
void WindowAdsConsent::SetConsent(bool value) {
    if (auto options = Game::Options()) {
        options->SetIsDirty(true);
        options->SetPrivacyDataConsent(value ? PrivacyDataConsent::Granted : PrivacyDataConsent::Denied);
    }
    Hide();
}

void WindowAdsConsent::OpenPrivacy() {
    auto config = Game::Get<AppConfig>();
    if (!config || config->PrivacyUrl.empty()) {
        Game::Trace(LogLevel::Warning, "WindowAdsConsent: no privacy policy address in the application configuration");
        return;
    }
    platform::Application::OpenWebPage(config->PrivacyUrl);
}

void WindowAdsConsent::SetContent(const Content& content) {
    SetText("TitleText", content.Title);
    SetText("MainText", content.Main);
    SetText("AgreeText", content.Agree);
    SetText("AcceptButton", content.Accept);
    SetText("DeniedButton", content.Denied);
}

void WindowAdsConsent::SetText(const std::string& target, const std::string& text) {
    GameObject* go = Child(Root(), target.c_str());
    if (!go) {
        platform::Debug::LogError("Not found object for text: " + text);
        return;
    }
    auto* label = OnSelfOrChild<platform::Text>(go);
    if (!label) {
        platform::Debug::LogError("Text dont set: " + text);
        return;
    }
    label->text = text;
}

// Creates without looking for existing controls, so a second run adds five more with the same
// names.
void WindowAdsConsent::GenerateControls() {
    for (const char* name : kNames) {
        GameObject* go = GameObject::Create<platform::RectTransform>(name);
        go->transform().SetParent(&Root()->transform(), false);
    }
}

void WindowAdsConsent::GenerateControlsVexaUI() {
    struct Control {
        const char* name;
        const std::string* text;
        const std::string* key;
        bool button;
    };
    const Control controls[] = {
        {"TitleText", &English.Title, &LocalizationKeys.Title, false},
        {"MainText", &English.Main, &LocalizationKeys.Main, false},
        {"AgreeText", &English.Agree, &LocalizationKeys.Agree, false},
        {"AcceptButton", &English.Accept, &LocalizationKeys.Accept, true},
        {"DeniedButton", &English.Denied, &LocalizationKeys.Denied, true},
    };
    for (const Control& c : controls) {
        GameObject* go = FindOrCreate(gameObject(), Root(), c.name);
        // A text control is its own label; a button's label is its child "text", made when absent.
        GameObject* label = go;
        if (c.button) {
            if (!go->GetComponent<platform::Image>()) go->AddComponent<platform::Image>();
            if (!go->GetComponent<platform::Button>()) go->AddComponent<platform::Button>();
            label = Child(go, "text");
            if (!label) label = GameObject::Create<platform::RectTransform>("text");
            label->transform().SetParent(&go->transform(), false);
        }
        // Components are added only when absent, but text and key are overwritten on every run.
        auto* text = label->GetComponent<platform::Text>();
        if (!text) text = label->AddComponent<platform::Text>();
        text->text = *c.text;
        auto* localize = label->GetComponent<Localization::Localize>();
        if (!localize) localize = label->AddComponent<Localization::Localize>();
        localize->key = *c.key;
    }
}

}  // namespace Quorvel::Ads::Common
