/*
 * Runs a scene's start-up as one task begun in Start: wait until the framework is initialized,
 * register the scene's objects, run Setup, then wait for Ready before activating the core.
 * OnDestroy clears the core again. The core is looked up at each use, and a missing one skips that
 * step.
 */
#include "framework/core/game_scene.h"

#include "framework/core/application_events.h"
#include "framework/core/game.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

namespace Quorvel {

void GameScene::Start() { StartCoroutine(RootTask()); }

platform::Task GameScene::RootTask() {
    if (gameObject()->name() != "[SCENE]") gameObject()->setName("[SCENE]");
    GameState& state = Game::State();
    co_await platform::WaitUntil{[&state] { return state.Initialized; }};
    RegisterObjects();
    Setup();
    // Yields a frame even when Ready is already set, so activation never falls in the frame of
    // registration.
    co_await platform::NextFrame{};
    co_await platform::WaitUntil{[&state] { return state.Ready; }};
    if (IGameCore* core = Game::Core()) {
        // Activated first, so scene-loaded listeners find the registered objects already bound and
        // awakened.
        core->Activate();
        Game::Application().FireOnSceneLoaded(platform::SceneManager::GetActiveScene().name);
    }
}

void GameScene::RegisterObjects() {
    IGameCore* core = Game::Core();
    if (core == nullptr) return;
    core->Add(platform::SharedFrom<platform::Object>(this));
    for (const auto& ref : Objects) {
        std::shared_ptr<platform::Object> obj = ref.lock();
        if (!obj) continue;
        if (auto* go = dynamic_cast<platform::GameObject*>(obj.get())) {
            // A copy: registering may add components.
            const auto components = go->components();
            for (const auto& c : components) {
                if (dynamic_cast<platform::Script*>(c.get()) != nullptr) core->Add(std::static_pointer_cast<platform::Object>(c));
            }
        } else {
            core->Add(obj);
        }
    }
}

void GameScene::OnDestroy() {
    if (IGameCore* core = Game::Core()) core->Clear();
}

}  // namespace Quorvel
