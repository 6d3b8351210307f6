#pragma once
// Between the menu and a round: the two stocks, a pack of each for money and a few of each for
// a rewarded video, and Play, which refreshes the balance values and starts the round.

#include <memory>

#include "framework/core/event.h"
#include "framework/store/store_product.h"
#include "framework/ui/screen_base.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Sources {

class ScreenRecharge : public Quorvel::UI::ScreenBase {
public:
    enum class MessageTypeInfoShop { WAITING_PLEASE = 0, UNKNOWN_ERROR = 1 };

    platform::Ref<platform::Text> m_descrPackAnnigilationIAP;
    platform::Ref<platform::Text> m_descrPackAnnigilationADS;
    platform::Ref<platform::Text> m_costAnnigilationPackIAP;
    platform::Ref<platform::Text> m_descrPackBarricadeIAP;
    platform::Ref<platform::Text> m_descrPackBarricadeADS;
    platform::Ref<platform::Text> m_costBarricadePackIAP;
    platform::Ref<platform::Button> m_packAnnigilationADSBtn;
    platform::Ref<platform::Button> m_packBarricadeADSBtn;
    platform::Ref<platform::Button> m_packAnnigilationIAPBtn;
    platform::Ref<platform::Button> m_packBarricadeIAPBtn;
    platform::Ref<platform::Text> m_aniggilationAmount;
    platform::Ref<platform::Text> m_barricadeAmount;
    /// Said under the video buttons while no video is ready; optional.
    platform::Ref<platform::GameObject> m_videoNotReady;

    /// Nothing while a video or a purchase runs; otherwise back as any screen.
    std::shared_ptr<Quorvel::UI::ScreenBase> BackScreen() override;

    void UpdateInfo();
    void OnChangeAmountBarricade(int value);
    void OnChangeAmountAnnigilation(int value);
    void OnRewardedState(bool state);
    void PurchaseComplete(std::shared_ptr<Quorvel::Modules::StoreProduct> product);
    void AdsCallbackBarricade(bool succes, int value);
    void AdsCallbackAnnigilation(bool succes, int value);

    void OnGetFreeBarricade();
    void OnGetFreeAnnigilation();
    /// Refreshes the balance values (waiting at most the loader's limit), then the round.
    void OnPlay();
    void OnBack();

protected:
    void Start() override;
    void OnShow() override;
    void OnHide() override;
    void OnDestroy() override;

private:
    void EnterGameScreen();
    void Unsubscribe();

    bool m_playRequested = false;
    Quorvel::ScopedListener m_onPurchaseComplete;  // from Start to destruction
    // While shown:
    Quorvel::ScopedListener m_onRewardedState;
    Quorvel::ScopedListener m_onStoreReady;
    Quorvel::ScopedListener m_onAmountAnnigilation;
    Quorvel::ScopedListener m_onAmountBarricade;
};

}  // namespace Sources
