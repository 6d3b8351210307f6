#pragma once
// Every live scene object and the lifecycle rules that bind them: deferred Awake while a prefab or
// scene is being built, activation down the tree, destruction at the end of the frame, and the
// per-phase calls in creation order. One per engine; hosts drive it through Engine.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Component;
class GameObject;
class Script;

class World {
public:
    static World& Get();

    /// Takes ownership of a new object; it joins the scene being built, else the active scene.
    GameObject* Adopt(std::shared_ptr<GameObject> obj);
    /// Brings the component's Awake/OnEnable/OnDisable in line with its object and flag.
    /// While building, the call waits until the outermost build ends.
    void Refresh(Component& component);
    /// Recomputes activeInHierarchy under `root` and refreshes every component that changed.
    void PropagateActive(GameObject& root);

    /// Between these, lifecycle calls wait so a builder can finish the whole tree first.
    void BeginBuild();
    void EndBuild();
    bool building() const { return _buildDepth > 0; }

    void QueueDestroy(GameObject& obj);
    void QueueDestroy(Component& component);
    /// Runs the destroys asked for this frame (and any those ask for).
    void FlushDestroys();
    /// OnDisable for the whole tree, then OnDestroy, then the objects are gone.
    void DestroyNow(GameObject& obj);
    /// Destroys every root object of the scene, now.
    void DestroyScene(int sceneHandle);
    /// Destroys everything now, with the callbacks (shutdown).
    void DestroyAll();
    /// Forgets everything without callbacks (a fresh engine).
    void Reset();

    // ---- frame phases ----
    void RunStarts();
    void RunUpdates();
    void RunFixedUpdates();
    void RunLateUpdates();
    void RunOnGUI();
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    /// Visits live objects in creation order until `fn` returns false.
    void ForEachObject(const std::function<bool(GameObject&)>& fn);
    std::size_t objectCount() const;
    std::size_t scriptCount() const;

    int activeScene() const { return _activeScene; }
    void SetActiveScene(int handle) { _activeScene = handle; }
    /// The scene new objects join while a scene builder runs; 0 when none.
    void SetBuildScene(int handle) { _buildScene = handle; }

    static constexpr int kDontDestroyOnLoadScene = -1;

private:
    void DoRefresh(Component& component);
    // Keeps a script's bit in _liveBits equal to its live flag.
    void MarkLive(Component& component);
    void SetLiveBit(std::size_t index, bool live);
    void DestroyComponentNow(Component& component);
    void Release(Component& component);
    void Compact();
    template <class F>
    void ForEachLiveScript(F&& f);

    std::vector<std::shared_ptr<GameObject>> _objects;
    std::vector<Script*> _scripts;
    std::vector<std::uint64_t> _liveBits;  // bit i: _scripts[i] is live
    std::vector<std::weak_ptr<Component>> _pending;
    std::vector<std::weak_ptr<GameObject>> _destroyQueue;
    std::vector<std::weak_ptr<Component>> _componentDestroyQueue;
    std::vector<std::shared_ptr<void>> _graveyard;
    std::vector<GameObject*> _scratch;
    int _buildDepth = 0;
    int _passDepth = 0;
    bool _holes = false;
    bool _startsPending = false;  // a component came alive since the last RunStarts
    int _activeScene = 1;
    int _buildScene = 0;
    std::uint64_t _nextCreationIndex = 1;

    friend class GameObject;
};

}  // namespace platform
