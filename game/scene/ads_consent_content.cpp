/*
 * Builds the consent window as a tree of UI objects: a full-canvas backdrop, a panel on it, and
 * the controls that the consent component generates inside the panel. Those controls are then
 * found by name, placed and styled, so generation has to come before any styling. The helpers at
 * the top hold the shared layout and text rules. A policy link is added last, and only if the
 * app's config gives an address.
 */
#include "game/scene/ads_consent_content.h"

#include "framework/ads/common/window_ads_consent.h"
#include "framework/core/game_service_locator.h"
#include "framework/localization/localize.h"
#include "framework/services/app_config.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace platform;

namespace Sources {
namespace {

const glm::vec4 kPanel{0.12f, 0.15f, 0.26f, 1};
const glm::vec4 kAccent{0.96f, 0.62f, 0.2f, 1};
const glm::vec4 kQuiet{0.24f, 0.28f, 0.42f, 1};
const glm::vec4 kInk{0.15f, 0.1f, 0.05f, 1};
const glm::vec4 kBody{0.86f, 0.89f, 1.0f, 1};

// The cast is unchecked, so it holds only for objects whose transform is a RectTransform, as those
// made here with Create<RectTransform> are.
RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(&go->transform()); }

// Where the two anchors differ on an axis, the size is added to the parent's span instead of being
// absolute: -100 across the panel's 940 gives a width of 840.
void Place(GameObject* go, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
    RectTransform* rt = Rt(go);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
}

GameObject* Child(GameObject* parent, const char* name) {
    Transform* t = parent->transform().Find(name);
    return t ? t->gameObject() : nullptr;
}

void Style(Text* t, int size, glm::vec4 color, FontStyle style) {
    t->fontSize = size;
    // Best fit may shrink a text to half its size, 68 down to 34 for the title, before it runs out
    // of room.
    t->minFontSize = size / 2;
    t->bestFit = true;
    t->fontStyle = style;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    // Labels let presses through to whatever lies under them; a text that is itself pressed has to
    // turn this on again after the call.
    t->raycastTarget = false;
}

void StyleButton(GameObject* button, glm::vec2 position, glm::vec4 colour, glm::vec4 ink) {
    Place(button, {0.5f, 0}, {0.5f, 0}, position, {600, 140});
    auto* image = button->GetComponent<Image>();
    image->color = colour;
    image->cornerRadius = 40;
    GameObject* label = Child(button, "text");
    // Stretched over the button with a margin: 600 by 140 less 60 and 20 leaves the label 540 by
    // 120.
    Place(label, {0, 0}, {1, 1}, {0, 0}, {-60, -20});
    Style(label->GetComponent<Text>(), 56, ink, FontStyle::Bold);
}

}  // namespace

void BuildAdsConsentWindow(Transform* canvas) {
    GameObject* window = GameObject::Create<RectTransform>("WindowAdsConsent");
    Rt(window)->SetParent(canvas, false);
    Place(window, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    window->AddComponent<Image>()->color = {0, 0, 0, 0.6f};  // dims the game and takes its presses

    GameObject* panel = GameObject::Create<RectTransform>("Panel");
    Rt(panel)->SetParent(&window->transform(), false);
    // Sized to what it holds: the question, its reasons, the age line and the two answers.
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {940, 1340});
    auto* panelImage = panel->AddComponent<Image>();
    panelImage->color = kPanel;
    panelImage->cornerRadius = 48;

    auto* consent = window->AddComponent<Quorvel::Ads::Common::WindowAdsConsent>();
    // The panel is handed over before the controls are generated, as the lookups below expect to
    // find them under it.
    consent->root = Ref<GameObject>(panel);
    consent->GenerateControlsVexaUI();

    GameObject* title = Child(panel, "TitleText");
    Place(title, {0, 1}, {1, 1}, {0, -115}, {-100, 150});
    Style(title->GetComponent<Text>(), 68, glm::vec4(1), FontStyle::Bold);
    GameObject* main = Child(panel, "MainText");
    Place(main, {0, 0.5f}, {1, 0.5f}, {0, 150}, {-110, 600});
    Style(main->GetComponent<Text>(), 38, kBody, FontStyle::Normal);
    // Set after Style, which would otherwise leave the minimum at 19, half of 38.
    main->GetComponent<Text>()->minFontSize = 30;  // shrunk any further it reads as small print
    GameObject* agree = Child(panel, "AgreeText");
    Place(agree, {0, 0}, {1, 0}, {0, 455}, {-110, 130});
    Style(agree->GetComponent<Text>(), 34, kBody, FontStyle::Normal);
    StyleButton(Child(panel, "AcceptButton"), {0, 300}, kAccent, kInk);
    // The two buttons are 140 high and their positions 160 apart, so a gap of 20 stays between
    // them; moving one means moving the other.
    StyleButton(Child(panel, "DeniedButton"), {0, 140}, kQuiet, glm::vec4(1));

    // The policy link only where there is a policy to open.
    auto config = Quorvel::GameServiceLocator::Get<Quorvel::AppConfig>();
    if (config && !config->PrivacyUrl.empty()) {
        GameObject* link = GameObject::Create<RectTransform>("PrivacyLink");
        Rt(link)->SetParent(&panel->transform(), false);
        Place(link, {0.5f, 0}, {0.5f, 0}, {0, 40}, {600, 70});
        auto* text = link->AddComponent<Text>();
        Style(text, 34, kAccent, FontStyle::Normal);
        // The link has no image behind it, so its own text must receive the press that Style has
        // just switched off.
        text->raycastTarget = true;
        link->AddComponent<Quorvel::Localization::Localize>()->key = "ads_consent_privacy";
        link->AddComponent<Button>()->onClick.AddListener(consent, [consent] { consent->OpenPrivacy(); });
    }
}

}  // namespace Sources
