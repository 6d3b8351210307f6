#pragma once
// The player's home: robots shoot it; when its hit points run out the round falls.

#include "game/round/registered_script.h"

namespace Sources {

class Home : public RegisteredScript {
public:
    /// Full hit points, the model shown.
    void ResetHome();
    int HP() const { return m_hp; }

private:
    int m_hp = 0;
};

}  // namespace Sources
