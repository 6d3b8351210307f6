/*
 * Keeps scene builders by name and switches from one scene to the next. LoadSceneAsync only starts
 * an operation; its Step, or LoadFirstScene directly, calls Activate, which destroys the old
 * scene, builds the new one and then tells the listeners. Registrations and load state are two
 * separate statics, so ResetState can drop the second and leave the first alone.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>
#include <map>

#include "platform/app/debug.h"
#include "platform/core/time.h"
#include "platform/scene/prefab.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

struct Registry {
    std::vector<std::pair<std::string, SceneManager::Builder>> scenes;
    std::string firstScene;
    std::vector<void (*)()> beforeFirstScene;
};

struct State {
    std::map<int, std::string> names{{1, "Untitled"}, {World::kDontDestroyOnLoadScene, "DontDestroyOnLoad"}};
    // Handle 1 is taken by "Untitled" and Activate increments first, so the first scene loaded
    // gets 2.
    int nextHandle = 1;
    std::vector<std::pair<int, SceneManager::LoadedListener>> loaded;
    int nextToken = 1;
};

// Created on first use, so scenes can be registered from static initialisers in whatever order
// they run.
Registry& Registrations() {
    static Registry registry;
    return registry;
}
State& LoadState() {
    static State state;
    return state;
}

const SceneManager::Builder* FindBuilder(const std::string& name) {
    for (auto& [n, b] : Registrations().scenes)
        if (n == name) return &b;
    return nullptr;
}

void Activate(const std::string& name) {
    const SceneManager::Builder* builder = FindBuilder(name);
    if (!builder) return;
    // A copy, because Register could move or replace the entry that the pointer refers to.
    auto build = *builder;  // the builder may register scenes
    World& world = World::Get();
    world.DestroyScene(world.activeScene());
    const int handle = ++LoadState().nextHandle;
    // Named before the build, so that GetActiveScene already gives the new scene to builders and
    // to the hooks that follow.
    LoadState().names[handle] = name;
    world.SetActiveScene(handle);
    world.SetBuildScene(handle);
    BuildObjects(build);
    world.SetBuildScene(0);
    const Scene scene{name, handle};
    // Also a copy: listeners may add or remove listeners. One removed during the loop is still
    // called this time, and one added waits for the next load.
    auto listeners = LoadState().loaded;
    for (auto& [token, listener] : listeners) listener(scene);
}

}  // namespace

void SceneLoadOperation::Step() {
    // Asked for in frame 10, it does nothing in 10. In 11 it reaches 0.9 and activates in the same
    // step, unless held back; then each later step checks the flag again.
    if (Time::frameCount() == _askedInFrame) return;
    SetProgress(0.9f);
    if (!allowSceneActivation) return;
    Activate(_sceneName);
    Complete();
}

void SceneManager::Register(const std::string& name, Builder builder) {
    for (auto& [n, b] : Registrations().scenes)
        if (n == name) {
            // Replaced in place, so the scene keeps its position, which decides the default in
            // firstScene().
            b = std::move(builder);
            return;
        }
    Registrations().scenes.emplace_back(name, std::move(builder));
}

bool SceneManager::IsRegistered(const std::string& name) { return FindBuilder(name) != nullptr; }

void SceneManager::SetFirstScene(const std::string& name) { Registrations().firstScene = name; }

std::string SceneManager::firstScene() {
    if (!Registrations().firstScene.empty()) return Registrations().firstScene;
    return Registrations().scenes.empty() ? std::string() : Registrations().scenes.front().first;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!IsRegistered(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>(name, Time::frameCount());
    AsyncOperation::Begin(op);
    return op;
}

Scene SceneManager::GetActiveScene() { return SceneFromHandle(World::Get().activeScene()); }

Scene SceneManager::SceneFromHandle(int handle) {
    auto it = LoadState().names.find(handle);
    // An unknown handle gives a Scene with handle 0, for which IsValid() is false.
    return it == LoadState().names.end() ? Scene{} : Scene{it->second, handle};
}

int SceneManager::AddSceneLoaded(LoadedListener listener) {
    const int token = LoadState().nextToken++;
    LoadState().loaded.emplace_back(token, std::move(listener));
    return token;
}

void SceneManager::RemoveSceneLoaded(int token) {
    std::erase_if(LoadState().loaded, [&](const auto& entry) { return entry.first == token; });
}

bool SceneManager::LoadFirstScene() {
    // Runs over a copy, as a function may add to the list. The scene name is read afterwards, so
    // these functions can still register scenes or choose the first one.
    for (auto fn : std::vector<void (*)()>(Registrations().beforeFirstScene)) fn();
    const std::string name = firstScene();
    if (name.empty()) return false;
    if (!IsRegistered(name)) {
        Debug::LogError("The first scene '" + name + "' has not been registered");
        return false;
    }
    Activate(name);
    return true;
}

void SceneManager::ResetState() { LoadState() = State{}; }

void SceneManager::ClearRegistrations() {
    Registrations() = Registry{};
}

void BeforeFirstScene(void (*fn)()) {
    auto& list = Registrations().beforeFirstScene;
    // Null is ignored too.
    if (fn && std::find(list.begin(), list.end(), fn) == list.end()) list.push_back(fn);
}

void ClearBeforeFirstScene() { Registrations().beforeFirstScene.clear(); }

}  // namespace platform
