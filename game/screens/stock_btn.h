#pragma once
// What the HUD's stock buttons share: each is offered only while its stock lasts and once per
// showing of the game screen, its badge follows the stock, and a tap spends one.

#include "framework/core/event.h"
#include "platform/core/object.h"
#include "platform/scene/script.h"
#include "platform/ui/text.h"

namespace Sources {

class Session;

class StockBtn : public platform::Script {
public:
    /// Set in the scene: the stock badge.
    platform::Ref<platform::Text> m_amountInfo;

    /// Bound to the button: uses one from the stock, then the button goes away.
    void OnCall();

protected:
    using Amount = int (Session::*)() const;
    using AmountChanged = Quorvel::Event<int> Session::*;
    /// The session's stock this button spends, the event that says it changed, and the badge's
    /// text with "{0}" where the amount goes.
    StockBtn(Amount amount, AmountChanged changed, const char* badge)
        : _amount(amount), _changed(changed), _badge(badge) {}

    void OnEnable() override;
    void OnDisable() override;
    /// What a tap does with one from the stock.
    virtual void Use() = 0;
    void ShowAmount(int value);

private:
    Amount _amount;
    AmountChanged _changed;
    const char* _badge;
    Quorvel::ScopedListener m_onAmountChanged;
};

}  // namespace Sources
