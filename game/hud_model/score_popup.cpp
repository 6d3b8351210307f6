#include "game/hud_model/score_popup.h"

#include <algorithm>
#include <string>

#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace Sources {

void ScorePopup::Play(glm::vec3 position, int amount) {
    if (platform::Text* text = m_text.get()) text->text = "+" + std::to_string(amount);
    if (m_task) StopCoroutine(m_task);
    transform()->SetPosition(position);
    Face();
    m_task = StartCoroutine(Float(position));
}

void ScorePopup::OnDisable() {
    if (m_task) StopCoroutine(m_task);
    m_task = {};
}

void ScorePopup::Face() {
    if (platform::Camera* camera = platform::Camera::main()) transform()->SetRotation(camera->transform()->rotation());
}

platform::Task ScorePopup::Float(glm::vec3 from) {
    // Game time: it hangs in the air while the game is paused, as the robot it came from does.
    for (float t = 0; t < m_seconds; t += platform::Time::deltaTime()) {
        const float k = t / m_seconds;
        const float eased = 1 - (1 - k) * (1 - k);
        transform()->SetPosition(from + glm::vec3(0, m_rise * eased, 0));
        // A quick pop to full size, then a fade over the second half.
        const float scale = std::min(1.0f, 0.5f + k * 5.0f);
        transform()->SetLocalScale(glm::vec3(scale));
        if (platform::CanvasGroup* group = m_group.get()) group->alpha = k < 0.5f ? 1.0f : 1.0f - (k - 0.5f) * 2.0f;
        Face();
        co_await platform::NextFrame{};
    }
    m_task = {};
    gameObject()->SetActive(false);
}

}  // namespace Sources
