/*
 * Polls the framework's progress once a frame in a coroutine and writes it to a label as a whole
 * percent. Start launches the coroutine, and it ends by itself at full progress or is stopped when
 * the object is disabled.
 */
#include "game/screens/screen_framework_loading.h"

#include <string>

#include "framework/core/game.h"
#include "platform/ui/text.h"

namespace Sources {

int ScreenFrameworkLoading::PercentOf(float progress) {
    if (progress >= 1.0f) return 100;
    // 0.04 shows 0, 0.5 shows 50, and 0.999 shows 99.
    if (progress < 0.05f) return 0;
    return static_cast<int>(progress * 100.0f);
}

void ScreenFrameworkLoading::Start() { m_task = StartCoroutine(Follow()); }

void ScreenFrameworkLoading::OnDisable() {
    if (m_task) StopCoroutine(m_task);
    m_task = {};
}

void ScreenFrameworkLoading::ShowPercent(int percent) {
    if (platform::Text* label = m_precrentsLoading.get()) label->text = std::to_string(percent) + "%";
}

platform::Task ScreenFrameworkLoading::Follow() {
    ShowPercent(0);
    co_await platform::NextFrame{};
    co_await platform::NextFrame{};
    while (Quorvel::Game::State().Progress < 1.0f) {
        ShowPercent(PercentOf(Quorvel::Game::State().Progress));
        co_await platform::NextFrame{};
    }
    ShowPercent(100);
    // Finished: the handle is emptied so OnDisable has nothing to stop.
    m_task = {};
}

}  // namespace Sources
