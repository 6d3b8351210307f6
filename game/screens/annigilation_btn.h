#pragma once
// The HUD's one-tap annigilation button: every robot on the field dies, one after another. A
// stock button (see StockBtn) over the session's annigilation stock.

#include "game/screens/stock_btn.h"

namespace Sources {

class AnnigilationBtn : public StockBtn {
public:
    AnnigilationBtn();
    void OnChangeAmountAnnigilation(int value) { ShowAmount(value); }

protected:
    void Use() override;
};

}  // namespace Sources
