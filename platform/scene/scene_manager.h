#pragma once
// Scenes built in code: a name and a builder. Loading one destroys every object of the active
// scene except those kept with DontDestroyOnLoad, then builds the new one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/async_operation.h"
#include "platform/scene/scene.h"

namespace platform {

/// A scene load in progress. Progress stops at 0.9 until allowSceneActivation is true. It never
/// activates in the frame that asked for it: the asking frame runs to its end (LateUpdate,
/// drawing, end-of-frame waits) on the old scene.
class SceneLoadOperation : public AsyncOperation {
public:
    SceneLoadOperation(std::string sceneName, int askedInFrame)
        : _sceneName(std::move(sceneName)), _askedInFrame(askedInFrame) {}
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return _sceneName; }
    void Step() override;

private:
    std::string _sceneName;
    int _askedInFrame;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    using LoadedListener = std::function<void(const Scene&)>;

    /// Makes a scene loadable by name; a second registration of the name replaces the builder.
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    /// The scene the hosts start with; the first registered one unless set.
    static void SetFirstScene(const std::string& name);
    static std::string firstScene();

    /// Starts loading; it activates during a later frame's task phase. Null (and an error line)
    /// for a scene that was never registered.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    static Scene GetActiveScene();
    static Scene SceneFromHandle(int handle);

    /// Called after each load, once the new scene's objects have had Awake and OnEnable.
    static int AddSceneLoaded(LoadedListener listener);
    static void RemoveSceneLoaded(int token);

    // ---- host side ----
    /// Runs the BeforeFirstScene functions, then builds the first scene now. False when there
    /// is no scene to build (the world stays empty).
    static bool LoadFirstScene();
    /// Forgets loaded scenes and listeners; registrations stay.
    static void ResetState();
    /// Forgets registrations too (tests).
    static void ClearRegistrations();
};

/// Registers a function to run once each time the application loads, before the first scene.
/// Registering the same function again does nothing.
void BeforeFirstScene(void (*fn)());
void ClearBeforeFirstScene();

}  // namespace platform
