/*
 * Writes the blocker's line if a label is assigned, and unregisters from Game when destroyed.
 */
#include "game/screens/block_ui.h"

#include "game/round/game.h"

namespace Sources {

void BlockUI::SetText(const std::string& text) {
    if (platform::Text* label = m_text.get()) label->text = text;
}

void BlockUI::OnDestroy() { Game::Unregister(this); }

}  // namespace Sources
