// The recharge screen: the two stocks, a card for each with its pack for money and its few for
// a video, and Play. Rows stretch with the panel so a landscape window keeps everything in view.

#include "framework/store/store_button.h"
#include "game/scene/menu_layouts.h"
#include "game/scene/ui_kit.h"
#include "game/screens/screen_recharge.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace Sources {

using namespace platform;
using UiKit::Element;
using UiKit::Fill;
using UiKit::Label;
using UiKit::Panel;
using UiKit::Row;
using UiKit::Stock;
using UiKit::Value;

namespace {

// Plain pointers to one card's widgets, which live in the scene. OfferCard fills all five, and
// BuildScreenRecharge copies them into the screen's references.
struct Card {
    Text* packText;
    Text* price;
    platform::Button* buy;
    Text* videoText;
    platform::Button* video;
};

// One stock's offers: the pack on the left (its price on the buy button), the video on the right.
Card OfferCard(const std::string& name, Transform* parent, float y0, float y1, const std::string& product) {
    // The two bands, y0 and y1, are fractions of the panel's height, and the card's own children
    // are placed by fractions of the card. On a panel 1000 units tall, the band 0.47 to 0.7 gives
    // a card of 230, and its buttons, from 0.1 to 0.52, come out about 97 tall.
    GameObject* card = Row(name, parent, y0, y1);
    Panel(card, UiKit::kPanelLight, 40);
    Transform* t = &card->transform();
    Card c{};
    c.packText = Value(Element("PackText", t, {0, 0.58f}, {0.5f, 0.94f}, {0, 0}, {-40, 0}), 46);
    GameObject* buy = Element("Buy", t, {0, 0.1f}, {0.5f, 0.52f}, {0, 0}, {-60, 0});
    c.buy = UiKit::Button(buy, "");
    // The price is a text of its own on the buy button, handed back so that the screen can fill it
    // in.
    c.price = Value(Element("Label", &buy->transform(), {0, 0}, {1, 1}, {0, 0}, {-40, -16}), 58, UiKit::kAccentInk);
    // The product id sits on the same object as the button. No click listener is added for buying,
    // so a card built without this component would show a button with nothing attached to it here.
    auto* store = buy->AddComponent<Quorvel::Store::StoreButton>();
    store->Product = product;

    c.videoText = Value(Element("VideoText", t, {0.5f, 0.58f}, {1, 0.94f}, {0, 0}, {-40, 0}), 46);
    c.video = UiKit::Button(Element("Video", t, {0.5f, 0.1f}, {1, 0.52f}, {0, 0}, {-60, 0}), "recharge_watch_video", 46,
                            {0.36f, 0.74f, 0.45f, 1}, {0.03f, 0.15f, 0.06f, 1});
    return c;
}

}  // namespace

ScreenRecharge* BuildScreenRecharge(Transform* canvas) {
    GameObject* go = Fill("ScreenRecharge", canvas);
    UiKit::Dimmer(go);
    // Both x anchors are 0.5, so 980 is a fixed width; the y anchors differ, so the height follows
    // the canvas.
    GameObject* panel = Element("Panel", &go->transform(), {0.5f, UiKit::kBannerClear}, {0.5f, 0.97f}, {0, 0}, {980, 0});
    Panel(panel);
    Transform* p = &panel->transform();

    Label(Row("Title", p, 0.89f, 0.98f, 200), "recharge_title", 88, UiKit::kAccent);
    GameObject* back = Element("Back", p, {0, 0.9f}, {0, 0.97f}, {120, 0}, {180, 0});
    platform::Button* backBtn = UiKit::Button(back, "back", 40, UiKit::kPanelLight, UiKit::kText);
    Label(Row("Text", p, 0.83f, 0.89f), "recharge_text", 40, UiKit::kTextDim, TextAnchor::MiddleCenter,
          FontStyle::Normal);

    GameObject* stocks = Row("Stocks", p, 0.72f, 0.82f);
    // These two strings are not the product ids given to OfferCard below, and their spelling
    // differs, so one cannot replace the other.
    Text* barricades = Stock("Barricades", &stocks->transform(), 0, 0.5f, "barricads");
    Text* annihilations = Stock("Annihilations", &stocks->transform(), 0.5f, 1, "annigilations");

    Card barricadeCard = OfferCard("BarricadeOffers", p, 0.47f, 0.7f, "barricades");
    Card annihilationCard = OfferCard("AnnihilationOffers", p, 0.23f, 0.46f, "annihilation");
    // The row has its own band between the cards and Play, so showing or hiding it moves nothing
    // else. The screen keeps the whole object, not just its text.
    GameObject* noVideo = Row("VideoNotReady", p, 0.18f, 0.23f);
    Label(noVideo, "video_not_ready", 38, UiKit::kTextDim, TextAnchor::MiddleCenter, FontStyle::Normal);

    platform::Button* play = UiKit::Button(Row("Play", p, 0.03f, 0.16f, 140), "recharge_play", 90);

    // Added once all the widgets exist. The fields below are still unset while AddComponent runs,
    // so the screen's constructor cannot use them.
    auto* screen = go->AddComponent<ScreenRecharge>();
    screen->m_barricadeAmount = Ref<Text>(barricades);
    screen->m_aniggilationAmount = Ref<Text>(annihilations);
    // Each card feeds five fields. Both cards give the same types, so swapping the barricade and
    // annihilation values would still compile and only show up on screen.
    screen->m_descrPackBarricadeIAP = Ref<Text>(barricadeCard.packText);
    screen->m_costBarricadePackIAP = Ref<Text>(barricadeCard.price);
    screen->m_packBarricadeIAPBtn = Ref<platform::Button>(barricadeCard.buy);
    screen->m_descrPackBarricadeADS = Ref<Text>(barricadeCard.videoText);
    screen->m_packBarricadeADSBtn = Ref<platform::Button>(barricadeCard.video);
    screen->m_descrPackAnnigilationIAP = Ref<Text>(annihilationCard.packText);
    screen->m_costAnnigilationPackIAP = Ref<Text>(annihilationCard.price);
    screen->m_packAnnigilationIAPBtn = Ref<platform::Button>(annihilationCard.buy);
    screen->m_descrPackAnnigilationADS = Ref<Text>(annihilationCard.videoText);
    screen->m_packAnnigilationADSBtn = Ref<platform::Button>(annihilationCard.video);
    screen->m_videoNotReady = Ref<GameObject>(noVideo);

    // The listeners capture this reference and test it before each call, so a press does nothing
    // once it no longer leads to a screen.
    Ref<ScreenRecharge> self(screen);
    backBtn->onClick.AddListener([self] { if (self) self->OnBack(); });
    play->onClick.AddListener([self] { if (self) self->OnPlay(); });
    barricadeCard.video->onClick.AddListener([self] { if (self) self->OnGetFreeBarricade(); });
    annihilationCard.video->onClick.AddListener([self] { if (self) self->OnGetFreeAnnigilation(); });
    return screen;
}

}  // namespace Sources
