/*
 * Resolves Game::BlockUI through a reference kept between calls, fills the label if there is one,
 * and unregisters on destruction.
 */
#include "game/hud_model/block_ui.h"

#include "game/round/game.h"

namespace Sources {

std::shared_ptr<BlockUI> Game::BlockUI() {
    static platform::Ref<Sources::BlockUI> cache;
    return Cached(cache);
}

void BlockUI::SetText(const std::string& text) {
    if (platform::Text* label = m_text.get()) label->text = text;
}

void BlockUI::OnDestroy() { Game::Unregister(this); }

}  // namespace Sources
