#pragma once
// Shows the home's damage as its hit points fall: the k-th of n stage objects appears once the
// hit points drop to (n + 1 - k) / (n + 1) of full, and all go again when the home is repaired.

#include <vector>

#include "platform/core/object.h"
#include "platform/scene/script.h"

namespace platform {
class GameObject;
}

namespace Sources {

class Home;

class HomeDamageStages : public platform::Script {
public:
    // Set in the scene.
    platform::Ref<Home> m_home;
    /// Lightest damage first.
    std::vector<platform::Ref<platform::GameObject>> m_stages;

    /// How many stages are shown now.
    int ShownStages() const { return m_shown; }

protected:
    // Read after the frame's hits rather than subscribed: the home drops its listeners each
    // time it is enabled.
    void LateUpdate() override;

private:
    int m_shown = -1;
};

}  // namespace Sources
