#pragma once
// A scene singleton: registered with the game's locator while it exists.

#include "platform/scene/script.h"

namespace Sources {

class RegisteredScript : public platform::Script {
protected:
    /// Registers; subclasses that override call this first.
    void Awake() override;
    /// Unregisters; subclasses that override call this last.
    void OnDestroy() override;
};

}  // namespace Sources
