// The title screen over the field: the name, the best score, a big Play, then shop and
// settings; the privacy policy and Quit along the bottom edge.

#include "game/scene/menu_layouts.h"
#include "game/scene/ui_kit.h"
#include "game/screens/screen_menu.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace Sources {

using namespace platform;
using UiKit::Element;
using UiKit::Fill;
using UiKit::Panel;
using UiKit::Value;
using UiKit::kAccent;
using UiKit::kPanel;
using UiKit::kPanelLight;
using UiKit::kText;
using UiKit::kTextDim;

namespace {

// The game's name, drawn twice: a dark copy a little down and right gives it weight over the field.
void Title(Transform* parent) {
    GameObject* title = Element("Title", parent, {0.04f, 0.73f}, {0.96f, 0.9f}, {0, 0}, {0, 0});
    Text* shadow = Value(Element("Shadow", &title->transform(), {0, 0}, {1, 1}, {8, -10}, {0, 0}), 190,
                         {0.05f, 0.04f, 0.1f, 0.7f});
    shadow->text = "AXE DEFENCE";
    Text* name = Value(Element("Name", &title->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}), 190, kAccent);
    name->text = "AXE DEFENCE";
    // An accent rule under the name, like a blade's edge.
    Panel(Element("Rule", parent, {0.5f, 0.72f}, {0.5f, 0.72f}, {0, 0}, {420, 12}), kAccent, 6);
}

}  // namespace

ScreenMenu* BuildScreenMenu(Transform* canvas) {
    GameObject* go = Fill("ScreenMenu", canvas);
    Transform* root = &go->transform();
    // Shade fading in toward the top and bottom edges, stacked thin layers for a soft gradient:
    // the title and the lower buttons read, the field stays in view in the middle.
    const glm::vec4 shade{0.02f, 0.03f, 0.08f, 0.08f};
    for (int i = 0; i < 6; ++i) {
        const float reach = 0.06f * static_cast<float>(i + 1);
        Panel(Element("ShadeTop", root, {0, 1 - reach}, {1, 1}, {0, 0}, {0, 0}), shade, 0)->raycastTarget = false;
        Panel(Element("ShadeBottom", root, {0, 0}, {1, reach}, {0, 0}, {0, 0}), shade, 0)->raycastTarget = false;
    }

    Title(root);

    GameObject* best = Element("BestScore", root, {0.5f, 0.64f}, {0.5f, 0.64f}, {0, 0}, {620, 96});
    Panel(best, kPanel, 48);
    Text* bestText = Value(Element("Text", &best->transform(), {0, 0}, {1, 1}, {0, 0}, {-60, -16}), 52, kText);

    platform::Button* play = UiKit::Button(Element("Play", root, {0.5f, 0.47f}, {0.5f, 0.47f}, {0, 0}, {700, 200}), "menu_play", 96);
    platform::Button* shop = UiKit::Button(Element("Shop", root, {0.5f, 0.31f}, {0.5f, 0.31f}, {-175, 0}, {330, 140}), "menu_shop", 56,
                          kPanelLight, kText);
    platform::Button* settings = UiKit::Button(Element("Settings", root, {0.5f, 0.31f}, {0.5f, 0.31f}, {175, 0}, {330, 140}),
                              "menu_settings", 56, kPanelLight, kText);
    platform::Button* quit = UiKit::Button(Element("Quit", root, {0.5f, 0.2f}, {0.5f, 0.2f}, {0, 0}, {330, 96}),
                                           "menu_quit", 42, kPanel, kTextDim);
    // A quiet link along the bottom edge rather than a button that competes with Play.
    GameObject* privacy = Element("Privacy", root, {0.5f, 0.135f}, {0.5f, 0.135f}, {0, 0}, {520, 64});
    platform::Button* privacyBtn = UiKit::Button(privacy, "ads_consent_privacy", 34, {0, 0, 0, 0}, kTextDim);

    auto* screen = go->AddComponent<ScreenMenu>();
    screen->m_bestScoreInfo = Ref<Text>(bestText);
    screen->m_privacyPolicyBtn = Ref<GameObject>(privacy);
    Ref<ScreenMenu> self(screen);
    play->onClick.AddListener([self] { if (self) self->OnPlay(); });
    shop->onClick.AddListener([self] { if (self) self->OnShop(); });
    settings->onClick.AddListener([self] { if (self) self->OnSettings(); });
    privacyBtn->onClick.AddListener([self] { if (self) self->OnPrivacyPolicy(); });
    quit->onClick.AddListener([self] { if (self) self->OnClose(); });
    return screen;
}

}  // namespace Sources
