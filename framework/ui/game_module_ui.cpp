/*
 * Keeps a list of the components under the module, taken once in Start, and lets lookups, window
 * closing and safe-area updates walk it. Before Start the list is empty, so they find nothing. A
 * screen change comes in through BeginTransition, which switches the blocker on; OnTick then polls
 * the two components' states and releases it once both have settled. OnTick also reads the back
 * key, and FixedUpdate watches the safe area. Registration with the core and the ticks in Start is
 * undone in OnDestroy.
 */
#include "framework/ui/game_module_ui.h"

#include "framework/core/game.h"
#include "framework/core/game_ticks.h"
#include "framework/ui/default_ui_clips.h"
#include "framework/ui/game_ui_component.h"
#include "framework/ui/screen_base.h"
#include "platform/animation/animation_clip.h"
#include "platform/app/screen.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"

namespace Quorvel::UI {

GameModuleUI::GameModuleUI() : ClipShow(DefaultUiClips::Show()), ClipHide(DefaultUiClips::Hide()) {}

std::shared_ptr<Modules::IGameUiComponent> GameModuleUI::Get(platform::Type t) {
    for (int i = 0; i < _objectCount && i < int(_objects.size()); ++i) {
        std::shared_ptr<Core::GameUiComponent> c = _objects[std::size_t(i)].lock();
        if (c && t.IsInstance(c.get())) return c;
    }
    return nullptr;
}

std::shared_ptr<Modules::IGameUiComponent> GameModuleUI::Show(platform::Type t) {
    auto found = Get(t);
    if (found) found->Show();
    return found;
}

std::shared_ptr<Modules::IWindow> GameModuleUI::Hide(platform::Type t) {
    // A type whose first match is not a window gives an empty result here, and that component is
    // left as it is.
    auto window = std::dynamic_pointer_cast<Modules::IWindow>(Get(t));
    if (window) window->Hide();
    return window;
}

std::shared_ptr<Modules::IScreen> GameModuleUI::BackScreen() {
    auto active = std::dynamic_pointer_cast<ScreenBase>(GetActiveScreen());
    if (!active) return nullptr;
    return active->BackScreen();
}

bool GameModuleUI::IsBlocked() const {
    const platform::GameObject* blocker = BlockObject.get();
    return blocker != nullptr && blocker->activeSelf();
}

void GameModuleUI::SetIsBlocked(bool blocked) {
    // Without a BlockObject the request is dropped, not kept: setting BlockObject later does not
    // bring it back.
    if (!BlockObject) return;
    _blockedByGame = blocked;
    UpdateBlocker();
}

void GameModuleUI::UpdateBlocker() {
    platform::GameObject* blocker = BlockObject.get();
    if (!blocker) return;
    // Two independent reasons keep the blocker on. If the game blocks during a screen change, the
    // end of the change leaves it on until SetIsBlocked(false).
    const bool on = _blockedByGame || IsTransitioning();
    if (blocker->activeSelf() != on) blocker->SetActive(on);
}

void GameModuleUI::BeginTransition(Core::GameUiComponent* from, Core::GameUiComponent* to) {
    _transitionFrom = platform::Ref<Core::GameUiComponent>(from);
    _transitionTo = platform::Ref<Core::GameUiComponent>(to);
    // Tells OnTick that a release is due; it is cleared on the first tick that finds the
    // transition over.
    _transitionPending = true;
    UpdateBlocker();
}

bool GameModuleUI::IsTransitioning() const {
    const Core::GameUiComponent* from = _transitionFrom.get();
    const Core::GameUiComponent* to = _transitionTo.get();
    // The screen being left may be hiding (or, shown again meanwhile, showing); the new one shows
    // after it under Sequence, so it counts only once it has begun.
    return (from && from->IsTransitioning()) || (to && to->State() == Core::GameUiComponent::UiState::Showing);
}

bool GameModuleUI::CloseWindow() {
    // Walks backwards so that the last window in the hierarchy goes first: with windows open at
    // indexes 2 and 5, one call hides 5 and the next hides 2.
    for (int i = std::min(_objectCount, int(_objects.size())) - 1; i >= 0; --i) {
        Core::GameUiComponent* c = _objects[std::size_t(i)].get();
        auto* window = dynamic_cast<Modules::IWindow*>(c);
        // A window already on its way out is passed over, so quick presses close the next one.
        if (window && c->gameObject()->activeSelf() && c->State() != Core::GameUiComponent::UiState::Hiding) {
            window->Hide();
            return true;
        }
    }
    return false;
}

void GameModuleUI::ApplySafeArea(const platform::Rect& area) {
    for (int i = 0; i < _objectCount && i < int(_objects.size()); ++i)
        if (Core::GameUiComponent* c = _objects[std::size_t(i)].get()) c->OnChangeSafeArea(area);
}

void GameModuleUI::Start() {
    _objects.clear();
    // The true argument takes in components on inactive objects too, so screens saved switched off
    // in the scene can still be found by type.
    for (Core::GameUiComponent* c : gameObject()->GetComponentsInChildren<Core::GameUiComponent>(true))
        _objects.emplace_back(c);
    _objectCount = int(_objects.size());
    IGameCore* core = Game::Core();
    const Core::GameUiComponent* start = StartScreen.get();
    for (const auto& ref : _objects) {
        Core::GameUiComponent* c = ref.get();
        if (!c) continue;
        if (c != start) c->gameObject()->SetActive(false);
        if (core) core->Add(platform::SharedFrom<platform::Object>(c));
    }
    _started = true;
    if (!core) {
        // Without the framework nothing would awaken the module: it starts its own first screen.
        Game::Trace(LogLevel::Warning, "GameModuleUI: no framework core; the back key is not read");
        OnAwake();
        return;
    }
    core->Add(platform::SharedFrom<platform::Object>(this));
    if (auto ticks = GameServiceLocator::Ticks()) ticks->Add(this);
    _registered = true;
}

void GameModuleUI::OnAwake() {
    // A screen that is already active by now is kept; StartScreen does not replace it.
    if (ScreenBase* start = StartScreen.get(); start && !GetActiveScreen()) start->Show();
}

void GameModuleUI::OnTick(float) {
    // IsTransitioning is tested as well because IsBlocked reads false when no BlockObject is set,
    // and the key must not start a second change during the first.
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape) && !IsBlocked() && !IsTransitioning()) {
        if (!CloseWindow()) BackScreen();
    }
    if (_transitionPending && !IsTransitioning()) {
        _transitionPending = false;
        UpdateBlocker();
    }
}

void GameModuleUI::FixedUpdate() {
    // Before Start there are no components to fit; recording the area now would make the
    // comparison below skip it once they are collected.
    if (!_started) return;
    const platform::Rect area = platform::Screen::safeArea();
    if (area == _lastSafeArea) return;
    ApplySafeArea(area);
    _lastSafeArea = area;
}

void GameModuleUI::OnDestroy() {
    // Set only at the end of a Start that found a core, so a module that ran without one has
    // nothing to take back.
    if (!_registered) return;
    _registered = false;
    if (auto ticks = GameServiceLocator::Ticks()) ticks->Remove(this);
    if (IGameCore* core = Game::Core()) core->Remove(platform::SharedFrom<platform::Object>(this));
}

}  // namespace Quorvel::UI
