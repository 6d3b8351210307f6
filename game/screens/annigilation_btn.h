#pragma once
// The HUD's one-tap annigilation button: every robot on the field dies, one after another. A
// stock button (see StockBtn) over the session's annigilation stock.

#include "game/screens/stock_btn.h"

namespace Sources {

class AnnigilationBtn : public StockBtn {
public:
    void OnChangeAmountAnnigilation(int value) { ShowAmount(value); }

protected:
    int Amount(const Session& session) const override;
    Quorvel::Event<int>& AmountChanged(Session& session) const override;
    void Use() override;
};

}  // namespace Sources
