#pragma once

#include "platform/scene/script.h"

namespace Quorvel {

/// Obsolete: a component that is registered with the core while it is enabled. New code lists
/// its components on the scene root instead.
class GameBehaviour : public platform::Script {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Quorvel
