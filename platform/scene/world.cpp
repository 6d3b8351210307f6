#include "platform/scene/world.h"

#include <algorithm>
#include <bit>

#include "platform/app/debug.h"
#include "platform/core/debug_assert.h"
#include "platform/scene/game_object.h"
#include "platform/scene/guarded.h"
#include "platform/scene/script.h"
#include "platform/tasks/task_runner.h"

namespace platform {
namespace {

void PreOrder(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) PreOrder(*child->gameObject(), out);
}

std::shared_ptr<Component> Share(Component& c) { return std::static_pointer_cast<Component>(c.shared_from_this()); }

}  // namespace

World& World::Get() {
    static World world;
    return world;
}

GameObject* World::Adopt(std::shared_ptr<GameObject> obj) {
    GameObject* raw = obj.get();
    raw->_sceneHandle = _buildScene != 0 ? _buildScene : _activeScene;
    raw->_worldIndex = _objects.size();
    _objects.push_back(std::move(obj));
    return raw;
}

void World::Refresh(Component& component) {
    if (_buildDepth > 0) {
        // Held weakly, so a component freed during the build is skipped. Duplicates do no harm,
        // since a second DoRefresh finds nothing left to change.
        _pending.push_back(Share(component));
        return;
    }
    DoRefresh(component);
}

void World::DoRefresh(Component& c) {
    if (c.IsDestroyed() || c._gameObject == nullptr) return;
    GameObject& obj = *c._gameObject;
    if (obj._activeInHierarchy && !c._destroying && !c._awoken) {
        c._awoken = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
    }
    const bool want = obj._activeInHierarchy && !c._destroying && c.EnabledFlag();
    if (want && !c._live) {
        c._live = true;
        MarkLive(c);
        _startsPending = true;
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!want && c._live) {
        c._live = false;
        MarkLive(c);
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (!obj._activeInHierarchy)
        if (auto* script = dynamic_cast<Script*>(&c); script && TaskRunner::Get().CountRunning(script) > 0)
            TaskRunner::Get().StopAll(script);
}

void World::MarkLive(Component& c) {
    auto* script = dynamic_cast<Script*>(&c);
    if (script == nullptr || script->_dispatchIndex >= _scripts.size() || _scripts[script->_dispatchIndex] != script) return;
    SetLiveBit(script->_dispatchIndex, c._live);
}

void World::SetLiveBit(std::size_t index, bool live) {
    if (index / 64 >= _liveBits.size()) _liveBits.resize(index / 64 + 1, 0);
    const std::uint64_t bit = std::uint64_t{1} << (index % 64);
    _liveBits[index / 64] = live ? _liveBits[index / 64] | bit : _liveBits[index / 64] & ~bit;
}

void World::PropagateActive(GameObject& root) {
    // One scratch list serves nested calls too: each call works above the mark it started at.
    const std::size_t base = _scratch.size();
    PreOrder(root, _scratch);
    std::size_t changed = base;
    for (std::size_t i = base; i < _scratch.size(); ++i) {
        GameObject* obj = _scratch[i];
        const Transform* parent = obj->transform().parent();
        const bool parentActive = parent == nullptr || parent->gameObject()->_activeInHierarchy;
        const bool now = obj->_activeSelf && parentActive && !obj->_destroying;
        // Only objects whose state flips are kept. Under an inactive parent, toggling a child's
        // own flag changes nothing, so no component of it is refreshed.
        if (now != obj->_activeInHierarchy) {
            obj->_activeInHierarchy = now;
            _scratch[changed++] = obj;  // parents come first, so earlier slots are free to reuse
        }
    }
    _scratch.resize(changed);
    // Hooks may change the tree again; each refresh reads the state as it is by then.
    for (std::size_t i = base; i < changed; ++i) {
        // Hooks can nest another call and regrow _scratch, so slots are read by index. The shared
        // pointer below keeps the component alive through its hooks.
        GameObject* obj = _scratch[i];
        for (std::size_t k = 0; k < obj->_components.size(); ++k) {
            std::shared_ptr<Component> c = obj->_components[k];
            Refresh(*c);
        }
    }
    _scratch.resize(base);
}

void World::BeginBuild() { ++_buildDepth; }

void World::EndBuild() {
    if (_buildDepth == 0 || --_buildDepth > 0) return;
    while (!_pending.empty()) {
        // Moved out first, so a hook that opens its own build fills a fresh list rather than the
        // one being walked.
        auto batch = std::move(_pending);
        _pending.clear();
        for (auto& weak : batch)
            if (auto c = weak.lock()) DoRefresh(*c);
    }
}

void World::QueueDestroy(GameObject& obj) {
    if (obj._destroyPending || obj.IsDestroyed()) return;
    obj._destroyPending = true;
    _destroyQueue.push_back(std::static_pointer_cast<GameObject>(obj.shared_from_this()));
}

void World::QueueDestroy(Component& component) {
    AXE_DEBUG_ASSERT(dynamic_cast<Transform*>(&component) == nullptr, "Destroy was given a Transform component");
    if (dynamic_cast<Transform*>(&component)) {
        Debug::LogError("Destroying the Transform component is not allowed; destroy the object instead");
        return;
    }
    if (component.IsDestroyed()) return;
    _componentDestroyQueue.push_back(Share(component));
}

void World::FlushDestroys() {
    ++_passDepth;  // one compaction at the end, not one per object
    // Destroys asked for by OnDestroy run in the same flush, a bounded number of rounds.
    for (int round = 0; round < 8 && (!_destroyQueue.empty() || !_componentDestroyQueue.empty()); ++round) {
        // Components go before objects in each round. Requests made by hooks land in the emptied
        // queues, and what is left after eight rounds stays queued for the next flush.
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (auto& weak : components)
            if (auto c = weak.lock(); c && !c->IsDestroyed()) DestroyComponentNow(*c);
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& weak : objects)
            if (auto obj = weak.lock(); obj && !obj->IsDestroyed()) DestroyNow(*obj);
    }
    --_passDepth;
    _graveyard.clear();
    Compact();
}

void World::Release(Component& c) {
    c.MarkDestroyed();
    c._live = false;
    if (auto* script = dynamic_cast<Script*>(&c)) {
        auto& runner = TaskRunner::Get();
        if (runner.CountRunning(script) > 0) runner.StopAll(script);
        if (runner.IsInvoking(script)) runner.CancelInvoke(script);
        if (script->_dispatchIndex < _scripts.size() && _scripts[script->_dispatchIndex] == script) {
            SetLiveBit(script->_dispatchIndex, false);
            _scripts[script->_dispatchIndex] = nullptr;
            _holes = true;
        }
    }
}

void World::DestroyComponentNow(Component& c) {
    auto keep = Share(c);
    // With _destroying set, DoRefresh can only switch off: OnDisable runs if the component was
    // live, and Awake cannot run.
    c._destroying = true;
    DoRefresh(c);
    if (c._awoken) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    Release(c);
    if (GameObject* obj = c._gameObject) {
        auto& list = obj->_components;
        list.erase(std::remove(list.begin(), list.end(), keep), list.end());
    }
    _graveyard.push_back(keep);
}

void World::DestroyNow(GameObject& root) {
    if (root._destroying || root.IsDestroyed()) return;
    auto keepRoot = root.shared_from_this();
    std::vector<GameObject*> tree;
    PreOrder(root, tree);
    // The whole tree is marked before any hook runs, so hooks see all of it inactive and a nested
    // DestroyNow on part of it returns at once.
    for (GameObject* obj : tree) {
        obj->_destroying = true;
        obj->_activeInHierarchy = false;
    }
    // A copy, because hooks may change the component lists. Each stage below finishes for the
    // whole tree before the next, so OnDestroy runs before this call releases any of the
    // components.
    std::vector<std::shared_ptr<Component>> all;
    for (GameObject* obj : tree)
        for (auto& c : obj->_components) all.push_back(c);
    for (auto& c : all) {
        c->_destroying = true;
        DoRefresh(*c);
    }
    for (auto& c : all)
        if (c->_awoken && !c->IsDestroyed()) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
    for (auto& c : all) Release(*c);
    root.transform().DetachFromParent();
    for (GameObject* obj : tree) {
        obj->MarkDestroyed();
        if (obj->_worldIndex < _objects.size() && _objects[obj->_worldIndex].get() == obj) {
            _graveyard.push_back(std::move(_objects[obj->_worldIndex]));
            _holes = true;
        }
    }
    _graveyard.push_back(keepRoot);
    if (_passDepth == 0 && _buildDepth == 0) Compact();
}

void World::DestroyScene(int sceneHandle) {
    // Collected first, because destroying leaves null slots and hooks may add objects. Only roots
    // are tested; children go with their root whatever their own handle.
    std::vector<std::shared_ptr<GameObject>> roots;
    for (auto& obj : _objects)
        if (obj && !obj->IsDestroyed() && obj->transform().parent() == nullptr && obj->_sceneHandle == sceneHandle)
            roots.push_back(obj);
    ++_passDepth;
    for (auto& obj : roots) DestroyNow(*obj);
    --_passDepth;
    Compact();
}

void World::DestroyAll() {
    std::vector<std::shared_ptr<GameObject>> roots;
    for (auto& obj : _objects)
        if (obj && !obj->IsDestroyed() && obj->transform().parent() == nullptr) roots.push_back(obj);
    ++_passDepth;
    for (auto& obj : roots) DestroyNow(*obj);
    --_passDepth;
    _graveyard.clear();
    Compact();
}

void World::Reset() {
    TaskRunner::Get().Clear();
    _pending.clear();
    _destroyQueue.clear();
    _componentDestroyQueue.clear();
    _scripts.clear();
    _liveBits.clear();
    auto objects = std::move(_objects);
    _objects.clear();
    for (auto& obj : objects)
        if (obj) obj->MarkDestroyed();
    objects.clear();
    _graveyard.clear();
    _buildDepth = 0;
    _passDepth = 0;
    _holes = false;
    _startsPending = false;
    _activeScene = 1;
    _buildScene = 0;
}

void World::Compact() {
    if (!_holes || _passDepth > 0) return;
    _holes = false;
    std::erase(_scripts, nullptr);
    _liveBits.assign((_scripts.size() + 63) / 64, 0);
    for (std::size_t i = 0; i < _scripts.size(); ++i) {
        _scripts[i]->_dispatchIndex = i;
        if (_scripts[i]->_live) SetLiveBit(i, true);
    }
    std::erase(_objects, nullptr);
    for (std::size_t i = 0; i < _objects.size(); ++i) _objects[i]->_worldIndex = i;
}

template <class F>
void World::ForEachLiveScript(F&& f) {
    ++_passDepth;
    const std::size_t n = _scripts.size();  // scripts added during the pass wait for the next
    // Only the live ones are visited: a pool of inactive objects costs nothing per pass. The
    // word is read again after every call, which may enable or disable scripts further on.
    for (std::size_t w = 0; w * 64 < n && w < _liveBits.size(); ++w) {
        std::uint64_t word = _liveBits[w];
        while (word != 0) {
            const int b = std::countr_zero(word);
            const std::size_t i = w * 64 + static_cast<std::size_t>(b);
            if (i >= n) break;
            Script* s = _scripts[i];
            if (s && s->_live) f(*s);
            word = w < _liveBits.size() ? _liveBits[w] & ((~std::uint64_t{0} << b) << 1) : 0;
        }
    }
    --_passDepth;
    Compact();
}

void World::RunStarts() {
    // Most frames nothing came alive since the last pass; then there is no one to start.
    if (!_startsPending) return;
    // Cleared before the pass, so a script enabled by another's Start sets it again and is not
    // missed by the next RunStarts.
    _startsPending = false;
    ForEachLiveScript([](Script& s) {
        if (s._started) return;
        s._started = true;
        Guarded(s, "Start", [&] { s.Start(); });
    });
}

void World::RunUpdates() {
    ForEachLiveScript([](Script& s) {
        // A script enabled since the last RunStarts is live but not started, so it gets no Update
        // until its Start has been called.
        if (s._started) Guarded(s, "Update", [&] { s.Update(); });
    });
}

void World::RunFixedUpdates() {
    ForEachLiveScript([](Script& s) {
        if (s._started) Guarded(s, "FixedUpdate", [&] { s.FixedUpdate(); });
    });
}

void World::RunLateUpdates() {
    ForEachLiveScript([](Script& s) {
        if (s._started) Guarded(s, "LateUpdate", [&] { s.LateUpdate(); });
    });
}

void World::RunOnGUI() {
    // Unlike the update phases, this pass and the application messages below do not wait for
    // Start.
    ForEachLiveScript([](Script& s) { Guarded(s, "OnGUI", [&] { s.OnGUI(); }); });
}

void World::SendApplicationFocus(bool hasFocus) {
    ForEachLiveScript([&](Script& s) { Guarded(s, "OnApplicationFocus", [&] { s.OnApplicationFocus(hasFocus); }); });
}

void World::SendApplicationPause(bool paused) {
    ForEachLiveScript([&](Script& s) { Guarded(s, "OnApplicationPause", [&] { s.OnApplicationPause(paused); }); });
}

void World::SendApplicationQuit() {
    ForEachLiveScript([](Script& s) { Guarded(s, "OnApplicationQuit", [&] { s.OnApplicationQuit(); }); });
}

void World::ForEachObject(const std::function<bool(GameObject&)>& fn) {
    ++_passDepth;
    // The size is read anew at each step, so objects that fn adds are visited too, unlike scripts
    // added during a script pass.
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        GameObject* obj = _objects[i].get();
        if (obj && !obj->IsDestroyed() && !fn(*obj)) break;
    }
    --_passDepth;
    Compact();
}

std::size_t World::objectCount() const {
    return static_cast<std::size_t>(std::count_if(_objects.begin(), _objects.end(), [](const auto& o) { return o && !o->IsDestroyed(); }));
}

std::size_t World::scriptCount() const {
    return _scripts.size() - static_cast<std::size_t>(std::count(_scripts.begin(), _scripts.end(), nullptr));
}

}  // namespace platform
