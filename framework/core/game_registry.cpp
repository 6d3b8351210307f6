#include "framework/core/game_registry.h"

#include <algorithm>
#include <ctime>

#include "framework/core/application_events.h"
#include "framework/core/game.h"
#include "framework/core/game_binding.h"
#include "framework/core/game_events.h"
#include "framework/core/game_ticks.h"
#include "platform/core/debug_assert.h"
#include "platform/io/data_asset.h"

namespace Quorvel {
namespace {

// Exact class first: most lookups name the registered class itself, and that skips a cast.
bool IsOfType(const platform::Object* obj, platform::Type t) {
    return obj != nullptr && (obj->RuntimeIndex() == t.Index() || t.IsInstance(obj));
}

// Gives 16 characters for a four-digit year, well inside the buffer. Resolution is one second, so
// two calls may return the same text, and KeepAside has to settle such clashes itself.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// The player's data all the same: the unreadable text goes under a key of its own, never lost to
// the defaults that replace it. Empty when there is no store or the text is empty.
std::string KeepAside(IPreferenceStore& store, const std::string& name, const std::string& text) {
    if (text.empty()) return {};
    const std::string base = name + ".corrupt-" + UtcStamp();
    std::string key = base;
    // An empty read counts as a free key. If the stamped key is taken, "-1" is tried, then "-2",
    // so an earlier copy is not overwritten.
    for (int n = 1; !store.GetString(key, {}).empty(); ++n) key = base + "-" + std::to_string(n);
    store.SetString(key, text);
    return key;
}

}  // namespace

// The first match in registration order wins. Only when nothing matches may an object be created,
// so this lookup can change the registry; GetAll and GetService never create.
std::shared_ptr<platform::Object> GameRegistry::Get(platform::Type t) {
    for (const auto& obj : _objects) {
        if (IsOfType(obj.get(), t)) return obj;
    }
    return CreateIfRequested(t);
}

std::shared_ptr<platform::Object> GameRegistry::CreateIfRequested(platform::Type t) {
    if (!CreateOnRequest::IsMarked(t)) return nullptr;
    Game::Trace(LogLevel::Verbose, "Instance", t);
    auto obj = t.CreateInstance();
    if (!obj) return nullptr;
    // Returns what Add returns, not the instance made here: for a data asset the registered object
    // is a clone.
    return Add(std::move(obj));
}

std::vector<std::shared_ptr<platform::Object>> GameRegistry::GetAll(platform::Type t) {
    std::vector<std::shared_ptr<platform::Object>> out;
    for (const auto& obj : _objects) {
        if (IsOfType(obj.get(), t)) out.push_back(obj);
    }
    return out;
}

std::shared_ptr<platform::Object> GameRegistry::GetService(platform::Type t) {
    for (const auto& obj : _service) {
        if (IsOfType(obj.get(), t)) return obj;
    }
    return nullptr;
}

std::shared_ptr<platform::Object> GameRegistry::Add(std::shared_ptr<platform::Object> obj) {
    AXE_DEBUG_ASSERT(obj, "Add: null object");  // every caller registers something it holds
    if (!obj) {
        Game::Trace(LogLevel::Warning, "Add: null object ignored");
        return nullptr;
    }
    // The stored asset never changes: what is registered (and what callers change) is a copy.
    if (auto asset = std::dynamic_pointer_cast<platform::DataAsset>(obj)) {
        Game::Trace(LogLevel::Verbose, "Instance DataAsset", asset);
        obj = asset->Clone();
    }
    InitializeObject(obj);
    return obj;
}

void GameRegistry::InitializeObject(const std::shared_ptr<platform::Object>& obj) {
    // Listed before any callback runs, so code called from the steps below can already find the
    // object through Get.
    _objects.push_back(obj);
    if (auto session = std::dynamic_pointer_cast<DataSession>(obj)) {
        Game::Trace(LogLevel::Verbose, "LoadSession", session);
        _sessions.push_back(session);
        LoadSession(*session);
    }
    if (Game::State().Initialized) {
        if (auto* init = dynamic_cast<IInitialize*>(obj.get())) init->OnInitialization();
    }
    if (auto* module = dynamic_cast<IGameModule*>(obj.get())) AddService(obj, *module);
    if (auto* dataModule = dynamic_cast<IDataModule*>(obj.get())) dataModule->Instantiate();
    if (Game::State().Awakened) {
        GameBinding::Setup(*obj, this);
        AwakeObject(*obj);
    }
}

void GameRegistry::AddService(const std::shared_ptr<platform::Object>& obj, IGameModule& module) {
    const platform::Type service = module.ServiceInterface();
    for (auto& entry : _service) {
        auto* old = dynamic_cast<IGameModule*>(entry.get());
        if (old == nullptr || old->ServiceInterface() != service) continue;
        // This copy keeps the old module alive after Remove and after its slot is overwritten, so
        // CloneEventsTo can still run on it.
        std::shared_ptr<platform::Object> previous = entry;
        if (previous == obj) return;  // the same module registered again keeps its place
        Remove(previous);
        entry = obj;
        if (auto* handler = dynamic_cast<IEventsHandler*>(previous.get())) handler->CloneEventsTo(module);
        return;
    }
    _service.push_back(obj);
}

void GameRegistry::AwakeObject(platform::Object& obj) {
    if (auto* awake = dynamic_cast<IAwake*>(&obj)) awake->OnAwake();
}

void GameRegistry::Remove(const std::shared_ptr<platform::Object>& obj) {
    if (!obj) return;
    if (auto session = std::dynamic_pointer_cast<DataSession>(obj)) {
        auto it = std::find(_sessions.begin(), _sessions.end(), session);
        if (it != _sessions.end()) _sessions.erase(it);
    }
    if (auto* disposable = dynamic_cast<IDisposable*>(obj.get())) disposable->Dispose();
    // Searched for only after Dispose, which may itself change the list and invalidate an earlier
    // iterator.
    auto it = std::find(_objects.begin(), _objects.end(), obj);
    if (it != _objects.end()) _objects.erase(it);
}

bool GameRegistry::Contains(const platform::Object* obj) const {
    return std::any_of(_objects.begin(), _objects.end(), [obj](const auto& o) { return o.get() == obj; });
}

bool GameRegistry::Contains(platform::Type t) const {
    return std::any_of(_objects.begin(), _objects.end(), [t](const auto& o) { return IsOfType(o.get(), t); });
}

void GameRegistry::Clear() {
    // Reset first, so an object registered during the teardown is not bound or awakened on the
    // spot.
    Game::State().Awakened = false;
    for (std::size_t i = _objects.size(); i-- > 0;) {
        if (i >= _objects.size()) continue;  // a Dispose removed objects
        std::shared_ptr<platform::Object> obj = _objects[i];
        if (auto* disposable = dynamic_cast<IDisposable*>(obj.get())) disposable->Dispose();
        if (dynamic_cast<IGlobal*>(obj.get()) == nullptr) {
            // Dispose may have shifted the list. With A, B, C, if C's Dispose removes A, C moves
            // from index 2 to 1, so this check fails and the search below finds it.
            if (i < _objects.size() && _objects[i] == obj) {
                _objects.erase(_objects.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                auto it = std::find(_objects.begin(), _objects.end(), obj);
                if (it != _objects.end()) _objects.erase(it);
            }
        }
    }
}

void GameRegistry::Activate() {
    Game::State().Awakened = true;
    Game::Trace(LogLevel::Info, "Awake Framework");
    // Copies: objects registered from inside OnAwake are bound and awakened at registration.
    const std::vector<std::shared_ptr<platform::Object>> objects = _objects;
    // Binding is a full pass of its own, so every object in the copy is bound before the first
    // OnAwake runs. Both passes go from the last registered to the first.
    for (std::size_t i = objects.size(); i-- > 0;) GameBinding::Setup(*objects[i], this);
    for (std::size_t i = objects.size(); i-- > 0;) AwakeObject(*objects[i]);
}

void GameRegistry::LoadSession(DataSession& data) {
    const std::string name = data.GetName();
    // A missing store yields an empty JSON object, as does the default for a missing record, so
    // neither is taken for corrupt text.
    const std::string json = _store ? _store->GetString(name, "{}") : std::string("{}");
    Game::Trace(LogLevel::Verbose, "LoadSession", name, json);
    if (!data.FromJsonText(json)) {
        const std::string aside = _store ? KeepAside(*_store, name, json) : std::string();
        platform::Debug::LogWarning("Stored " + name + " is not valid JSON; keeping the default values" +
                                    (aside.empty() ? std::string() : " and its text under '" + aside + "'"));
    }
}

void GameRegistry::SaveSession(DataSession& data) {
    const std::string name = data.GetName();
    const std::string json = data.ToJsonText();
    if (_store) _store->SetString(name, json);
    Game::Trace(LogLevel::Verbose, "SaveSession", name, json);
}

void GameRegistry::SaveSessions() {
    Game::Trace(LogLevel::Info, "Save session");
    // Fired before any record is turned into JSON, so changes listeners make to their records are
    // included in this save.
    Game::Application().FireOnPrepareSavingData();
    const std::vector<std::shared_ptr<DataSession>> sessions = _sessions;
    for (const auto& session : sessions) SaveSession(*session);
    if (_store) _store->Save();
}

void GameRegistry::DispatchFrame(float dt) {
    // The local pointer keeps the tick module alive even if a subscriber removes it during the
    // frame.
    auto ticks = GetService<GameTicks>();
    if (!ticks) return;
    ticks->OnTick(dt);
    ticks->OnEndTick();
    if (auto events = GetService<GameEvents>()) events->FireEvents();
}

void GameRegistry::DispatchFixed() {
    if (auto ticks = GetService<GameTicks>()) ticks->OnFixedTick();
}

void GameRegistry::DispatchLate() {
    if (auto ticks = GetService<GameTicks>()) ticks->OnLateTick();
}

}  // namespace Quorvel
