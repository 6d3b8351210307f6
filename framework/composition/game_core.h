#pragma once
// The core component on the persistent "[CORE]" object: the framework's composition root. It
// owns the kernel's registry, installs the placeholder modules, runs the start-up task that brings
// the real ones in, and turns the engine's callbacks into ticks, events, saves and disposal.

#include "framework/core/game_registry.h"
#include "framework/core/lifecycle.h"
#include "framework/core/player_prefs_store.h"
#include "platform/scene/script.h"
#include "platform/tasks/task.h"

namespace Quorvel {

class GameCore : public platform::Script, public GameRegistry, public virtual IGlobal {
public:
    GameCore();

    /// The resource name of the start-up asset.
    static constexpr const char* kStartupConfigName = "StartupConfig";

protected:
    /// Creation step: a second core removes its own object; the first installs the placeholders.
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void SetupDummyModules();
    platform::Task StartupTask();
    void InitializationPass();

    PlayerPrefsStore _prefs;
    bool _inCharge = false;
};

}  // namespace Quorvel
