#pragma once
// The sandbox store's hidden object: counts its delay in real time and draws the confirm dialog.

#include <memory>

#include "platform/scene/script.h"

namespace platform {
class Texture2D;
}

namespace platform::sdk {

class SandboxPurchasing;

class SandboxStoreView : public Script {
public:
    /// Not owned; the store outlives its view or destroys it first.
    SandboxPurchasing* store = nullptr;

protected:
    void Update() override;
    void OnGUI() override;

private:
    std::shared_ptr<Texture2D> _shade, _panel;
};

}  // namespace platform::sdk
