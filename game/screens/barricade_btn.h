#pragma once
// The HUD's one-tap barricade button: a barricade stands in the robots' way. It is offered only while the
// stock lasts and once per showing of the game screen; its badge shows the stock.

#include "platform/core/object.h"
#include "platform/scene/script.h"
#include "platform/ui/text.h"

namespace Sources {

class BarricadeBtn : public platform::Script {
public:
    /// Set in the scene: the stock badge.
    platform::Ref<platform::Text> m_amountInfo;

    /// Bound to the button: uses one from the stock, then the button goes away.
    void OnCall();
    void OnChangeAmountBarricade(int value);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Sources
