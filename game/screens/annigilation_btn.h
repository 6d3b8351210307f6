#pragma once
// The HUD's one-tap annigilation button: every robot on the field dies, one after another. It is offered only while the
// stock lasts and once per showing of the game screen; its badge shows the stock.

#include "platform/core/object.h"
#include "platform/scene/script.h"
#include "platform/ui/text.h"

namespace Sources {

class AnnigilationBtn : public platform::Script {
public:
    /// Set in the scene: the stock badge.
    platform::Ref<platform::Text> m_amountInfo;

    /// Bound to the button: uses one from the stock, then the button goes away.
    void OnCall();
    void OnChangeAmountAnnigilation(int value);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Sources
