#pragma once

#include <functional>

#include "framework/core/handle_base.h"

namespace Quorvel {

/// A host that runs one immediate-mode draw callback on every GUI pass.
class HandleGui : public HandleBase<HandleGui> {
public:
    /// An empty callback is stored as a do-nothing one, so the GUI pass never fails.
    void SetCallback(std::function<void()> onGUI) {
        _onGUI = onGUI ? std::move(onGUI) : std::function<void()>([] {});
    }

protected:
    void OnGUI() override { _onGUI(); }

private:
    std::function<void()> _onGUI = [] {};
};

}  // namespace Quorvel
