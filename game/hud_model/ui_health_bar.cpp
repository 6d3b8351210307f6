/*
 * Ties a pooled bar to one damage receiver and lets the receiver's events drive it.
 * SetParametersHealthBar subscribes and places the bar while it is still invisible; a health
 * change then shows it, death starts a one-second countdown, and removal switches it off at once.
 * LateUpdate keeps it above the owner and turned to the camera. The receiver is a plain pointer,
 * so it is reached through Owner(), which checks that the owner's object still exists.
 */
#include "game/hud_model/ui_health_bar.h"

#include "game/hud_model/i_damage_receiver.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"

namespace Sources {

void UIHealthBar::Awake() {
    if (!_cachedTranform) _cachedTranform = platform::Ref<platform::Transform>(transform());
    // ShowHealthBar hides the bar through this group's alpha and leaves the object active, so the
    // bar goes on following its owner while unseen. A group is added when the object has none.
    if (!_uiGroup) {
        auto* group = gameObject()->GetComponent<platform::CanvasGroup>();
        if (!group) group = gameObject()->AddComponent<platform::CanvasGroup>();
        _uiGroup = platform::Ref<platform::CanvasGroup>(group);
    }
}

platform::Slider* UIHealthBar::HealthBarSlider() const { return _healthBarSlider.get(); }

// The reference to the owner's object vouches for the raw pointer: once the object is gone this
// gives null, although _IDamageReceiver still holds the old address.
IDamageReceiver* UIHealthBar::Owner() const { return _ownerObject ? _IDamageReceiver : nullptr; }

void UIHealthBar::SetParametersHealthBar(IDamageReceiver* damageReceiver, glm::vec3 offsetPos, float initialValue,
                                         float maxValue) {
    if (damageReceiver != nullptr) {
        _IDamageReceiver = damageReceiver;
        _ownerObject = platform::Ref<platform::GameObject>(damageReceiver->OwnerReceiver());
        // The receiver clears these lists when it leaves the field; that ends this attachment.
        damageReceiver->OnDie().Remove(this, &UIHealthBar::OnDisableHealtBar);
        // Each Remove before its Add keeps a single subscription when the bar is bound to the same
        // receiver twice.
        damageReceiver->OnDie().Add(this, &UIHealthBar::OnDisableHealtBar);
        damageReceiver->OnUpdateHealth().Remove(this, &UIHealthBar::UpdateHealthBarValue);
        damageReceiver->OnUpdateHealth().Add(this, &UIHealthBar::UpdateHealthBarValue);
        damageReceiver->OnRemove().Remove(this, &UIHealthBar::OnRemoveHealthBar);
        damageReceiver->OnRemove().Add(this, &UIHealthBar::OnRemoveHealthBar);
    }
    if (platform::Slider* slider = HealthBarSlider()) {
        slider->SetMaxValue(maxValue);
        slider->SetValue(initialValue);
    }
    // Has to be stored before the LateUpdate call below, which adds it to the owner's position.
    _offsetPos = offsetPos;
    ShowHealthBar(false);
    LateUpdate();  // in place from the first drawn frame
}

void UIHealthBar::ShowHealthBar(bool enable) {
    if (platform::CanvasGroup* group = _uiGroup.get()) group->alpha = enable ? 1.0f : 0.0f;
}

void UIHealthBar::UpdateHealthBarValue() {
    ShowHealthBar(true);
    if (IDamageReceiver* owner = Owner()) SetValueHealth(static_cast<float>(owner->HP()));
}

void UIHealthBar::SetValueHealth(float value) {
    if (platform::Slider* slider = HealthBarSlider()) slider->SetValue(value);
}

void UIHealthBar::OnDisableHealtBar() { DisableHealthBar(); }

void UIHealthBar::DisableHealthBar() {
    if (!gameObject()->activeSelf()) {
        gameObject()->SetActive(false);
        return;
    }
    // A second call restarts the countdown: called at 0 s and again at 0.4 s, the bar goes off at
    // 1.4 s.
    if (_disableTask) StopCoroutine(_disableTask);
    _disableTask = StartCoroutine(DisableLater());
}

platform::Task UIHealthBar::DisableLater() {
    co_await platform::WaitForSeconds{1.0f};
    gameObject()->SetActive(false);
}

void UIHealthBar::OnRemoveHealthBar() { gameObject()->SetActive(false); }

// Cancels a pending switch-off, so a countdown from one use cannot hide the bar in its next one.
void UIHealthBar::OnDisable() {
    if (_disableTask) StopCoroutine(_disableTask);
    _disableTask = {};
}

void UIHealthBar::LateUpdate() {
    IDamageReceiver* owner = Owner();
    platform::Transform* own = _cachedTranform.get();
    if (owner == nullptr || own == nullptr) return;
    own->SetPosition(owner->OwnerReceiver()->transform().position() + _offsetPos);
    // Faces the camera so it reads flat from wherever the field is seen.
    if (platform::Camera* camera = platform::Camera::main()) own->SetRotation(camera->transform()->rotation());
}

}  // namespace Sources
