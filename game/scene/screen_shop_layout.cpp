// The shop: the stocks on top, one row per product with its price on the buy button, restore
// at the bottom (iOS), and the notice that stands in for the list until the store is ready.

#include "framework/store/store_button.h"
#include "game/scene/menu_layouts.h"
#include "game/scene/row_stack.h"
#include "game/scene/ui_kit.h"
#include "game/screens/screen_shop.h"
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

// Plain pointers to texts that live in the row's objects; BuildScreenShop turns them into Refs
// before it returns.
struct OfferTexts {
    Text* price;
    Text* info;
};

// A product: its name on the left with what it holds under it, its price on the buy button on
// the right.
OfferTexts Offer(GameObject* row, const std::string& titleKey, const std::string& product, glm::vec4 color) {
    Panel(row, color, 40);
    Transform* t = &row->transform();
    Label(Element("Name", t, {0, 0.45f}, {0.58f, 1}, {20, 0}, {-60, -20}), titleKey, 54, UiKit::kText, TextAnchor::MiddleLeft);
    Text* info = Value(Element("Info", t, {0, 0.05f}, {0.58f, 0.5f}, {20, 0}, {-60, -10}), 36, UiKit::kTextDim);
    info->alignment = TextAnchor::MiddleLeft;
    info->fontStyle = FontStyle::Normal;
    GameObject* buy = Element("Buy", t, {0.58f, 0.15f}, {1, 0.85f}, {-10, 0}, {-50, 0});
    UiKit::Button(buy, "");
    // The price is a child of the buy button, so it moves and hides with it. It is only styled
    // here: the text is left to whoever holds the returned pointer.
    Text* price = Value(Element("Label", &buy->transform(), {0, 0}, {1, 1}, {0, 0}, {-40, -16}), 56, UiKit::kAccentInk);
    // No click listener is added to this button; the product key ties it to its store item.
    buy->AddComponent<Quorvel::Store::StoreButton>()->Product = product;
    return {price, info};
}

}  // namespace

// Builds the widgets from the top of the panel down, then adds ScreenShop to the window's root and
// hands it the parts it works with.
ScreenShop* BuildScreenShop(Transform* canvas) {
    GameObject* go = Fill("ScreenShop", canvas);
    UiKit::Dimmer(go);
    // Both horizontal anchors sit at 0.5, so the width is a fixed 980, while the height stretches
    // with the canvas from kBannerClear to 0.97.
    GameObject* panel = Element("Panel", &go->transform(), {0.5f, UiKit::kBannerClear}, {0.5f, 0.97f}, {0, 0}, {980, 0});
    Panel(panel);
    Transform* p = &panel->transform();

    Label(Row("Title", p, 0.89f, 0.98f, 200), "shop_title", 88, UiKit::kAccent);
    platform::Button* back =
        UiKit::Button(Element("Back", p, {0, 0.9f}, {0, 0.97f}, {120, 0}, {180, 0}), "back", 40, UiKit::kPanelLight, UiKit::kText);

    GameObject* stocks = Row("Stocks", p, 0.77f, 0.87f);
    Text* barricades = Stock("Barricades", &stocks->transform(), 0, 0.5f, "barricads");
    Text* annihilations = Stock("Annihilations", &stocks->transform(), 0.5f, 1, "annigilations");

    // This band lies inside the one the product list takes (0.13 to 0.75). Nothing here hides
    // either of them; the screen gets both.
    GameObject* notice = Row("NotAvailable", p, 0.4f, 0.6f, 90);
    Text* noticeText = Label(notice, "shop_unavailable", 52, UiKit::kTextDim, TextAnchor::MiddleCenter, FontStyle::Normal);

    GameObject* list = Element("Products", p, {0, 0.13f}, {1, 0.75f}, {0, 0}, {0, 0});
    Transform* l = &list->transform();
    const glm::vec4 noAdsColor{0.3f, 0.2f, 0.42f, 1};
    // Bought offers leave the list; those left close up from the top.
    list->AddComponent<RowStack>();
    // The rows start where RowStack's defaults put them: tops at 0.99, 0.74, 0.49 and 0.24, each
    // 0.23 high. Creation order is stacking order, and RowStack overrides vertical anchors changed
    // only here. A fifth active row would span -0.24 to -0.01, below the list.
    GameObject* noAds = Row("NoAds", l, 0.76f, 0.99f);
    const OfferTexts noAdsTexts = Offer(noAds, "shop_no_ads", "no_ads", noAdsColor);
    GameObject* noAdsAndPack = Row("NoAdsAndPack", l, 0.51f, 0.74f);
    const OfferTexts noAdsAndPackTexts = Offer(noAdsAndPack, "shop_no_ads_and_pack", "no_ads_and_pack", noAdsColor);
    // The pack rows are not kept: the screen gets only their texts, while the two no-ads rows are
    // also handed over as objects.
    const OfferTexts starter = Offer(Row("StarterPack", l, 0.26f, 0.49f), "shop_starter_pack", "starter_pack", UiKit::kPanelLight);
    const OfferTexts mega = Offer(Row("MegaPack", l, 0.01f, 0.24f), "shop_mega_pack", "mega_pack", UiKit::kPanelLight);

    GameObject* restore = Row("Restore", p, 0.03f, 0.11f, 220);
    platform::Button* restoreBtn = UiKit::Button(restore, "shop_restore", 44, UiKit::kPanelLight, UiKit::kText);
    // Restoring concerns no single product, so the button type is set in place of a product key.
    restore->AddComponent<Quorvel::Store::StoreButton>()->ButtonType = Quorvel::Store::StoreButtonType::Restore;

    // The fields are filled only after AddComponent returns, so nothing that runs while the
    // component is being added can count on them.
    auto* screen = go->AddComponent<ScreenShop>();
    screen->_costDisableAds = Ref<Text>(noAdsTexts.price);
    screen->_costDisableAdsAndPack = Ref<Text>(noAdsAndPackTexts.price);
    screen->_costStarterPack = Ref<Text>(starter.price);
    screen->_costMegaPack = Ref<Text>(mega.price);
    screen->m_noAdsInfo = Ref<Text>(noAdsTexts.info);
    screen->m_noAdsAndPackInfo = Ref<Text>(noAdsAndPackTexts.info);
    screen->m_starterPackInfo = Ref<Text>(starter.info);
    screen->m_megaPackInfo = Ref<Text>(mega.info);
    // Only the product list: title, stocks, Back and Restore lie outside it.
    screen->m_root = Ref<GameObject>(list);
    screen->m_noAds = Ref<GameObject>(noAds);
    screen->m_noAdsAndPack = Ref<GameObject>(noAdsAndPack);
    screen->m_restorePurchasedBtn = Ref<platform::Button>(restoreBtn);
    screen->m_shopIsNoAvalaible = Ref<Text>(noticeText);
    screen->m_barricadeAmount = Ref<Text>(barricades);
    screen->m_aniggilationAmount = Ref<Text>(annihilations);
    // The listener outlives this function, so it holds its own copy of the Ref and tests it on
    // each press; once the screen is gone, a press does nothing.
    Ref<ScreenShop> self(screen);
    back->onClick.AddListener([self] { if (self) self->OnBack(); });
    return screen;
}

}  // namespace Sources
