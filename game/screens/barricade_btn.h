#pragma once
// The HUD's one-tap barricade button: a barricade stands in the robots' way. A stock button (see
// StockBtn) over the session's barricade stock.

#include "game/screens/stock_btn.h"

namespace Sources {

class BarricadeBtn : public StockBtn {
public:
    BarricadeBtn();
    void OnChangeAmountBarricade(int value) { ShowAmount(value); }

protected:
    void Use() override;
};

}  // namespace Sources
