#pragma once
// The shop: ad removal (alone or with a pack), the starter and mega packs, restoring purchases
// on iOS, and the two stocks. Until the store is ready it says so and offers nothing.

#include <memory>

#include "framework/core/event.h"
#include "framework/store/store_product.h"
#include "framework/ui/screen_base.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace platform {
class GameObject;
}

namespace Sources {

class ScreenShop : public Quorvel::UI::ScreenBase {
public:
    enum class MessageTypeInfoShop { WAITING_PLEASE = 0, UNKNOWN_ERROR = 1 };

    platform::Ref<platform::Text> _costDisableAds;
    platform::Ref<platform::Text> _costDisableAdsAndPack;
    platform::Ref<platform::Text> _costStarterPack;
    platform::Ref<platform::Text> _costMegaPack;
    /// What each offer holds, under its name (filled from the products' amounts).
    platform::Ref<platform::Text> m_noAdsInfo;
    platform::Ref<platform::Text> m_noAdsAndPackInfo;
    platform::Ref<platform::Text> m_starterPackInfo;
    platform::Ref<platform::Text> m_megaPackInfo;
    platform::Ref<platform::GameObject> m_root;
    platform::Ref<platform::GameObject> m_noAds;
    platform::Ref<platform::GameObject> m_noAdsAndPack;
    platform::Ref<platform::Button> m_restorePurchasedBtn;
    platform::Ref<platform::Text> m_shopIsNoAvalaible;
    platform::Ref<platform::Text> m_aniggilationAmount;
    platform::Ref<platform::Text> m_barricadeAmount;

    /// Nothing while a video or a purchase runs; otherwise back as any screen.
    std::shared_ptr<Quorvel::UI::ScreenBase> BackScreen() override;

    void UpdateInfo();
    void OnChangeAmountBarricade(int value);
    void OnChangeAmountAnnigilation(int value);
    void PurchaseComplete(std::shared_ptr<Quorvel::Modules::StoreProduct> product);
    void OnBack();

protected:
    void Start() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    void RefreshAmounts();
    void Unsubscribe();

    Quorvel::ScopedListener m_onStoreReady;  // from Start to destruction
    // While shown:
    Quorvel::ScopedListener m_onAmountBarricade;
    Quorvel::ScopedListener m_onAmountAnnigilation;
    Quorvel::ScopedListener m_onPurchaseComplete;
};

}  // namespace Sources
