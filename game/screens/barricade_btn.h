#pragma once
// The HUD's one-tap barricade button: a barricade stands in the robots' way. A stock button (see
// StockBtn) over the session's barricade stock.

#include "game/screens/stock_btn.h"

namespace Sources {

class BarricadeBtn : public StockBtn {
public:
    void OnChangeAmountBarricade(int value) { ShowAmount(value); }

protected:
    int Amount(const Session& session) const override;
    Quorvel::Event<int>& AmountChanged(Session& session) const override;
    void Use() override;
};

}  // namespace Sources
