#pragma once
// Registers components set in the scene with the locator when it is created.

#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/script.h"

namespace Sources {

class ServiceLocatorHelper : public platform::Script {
public:
    /// Registered in order; empty entries are skipped. Nothing is unregistered on destroy.
    std::vector<platform::Ref<platform::Component>> m_addedClasses;

protected:
    void Awake() override;
};

}  // namespace Sources
