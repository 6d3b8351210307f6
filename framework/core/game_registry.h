#pragma once
// The one registry of every object that takes part in the framework's lifecycle, and the steps
// the core runs over it. The core component drives it; tests can drive it alone.

#include <memory>
#include <vector>

#include "framework/core/data_session.h"
#include "framework/core/i_game_core.h"
#include "framework/core/lifecycle.h"

namespace Quorvel {

class GameRegistry : public IGameCore {
public:
    GameRegistry() = default;
    GameRegistry(const GameRegistry&) = delete;
    GameRegistry& operator=(const GameRegistry&) = delete;

    using IGameCore::Add;
    using IGameCore::Get;
    using IGameCore::GetAll;
    using IGameCore::GetService;

    std::shared_ptr<platform::Object> Get(platform::Type t) override;
    std::vector<std::shared_ptr<platform::Object>> GetAll(platform::Type t) override;
    std::shared_ptr<platform::Object> Add(std::shared_ptr<platform::Object> obj) override;
    std::shared_ptr<platform::Object> GetService(platform::Type t) override;
    void Remove(const std::shared_ptr<platform::Object>& obj) override;
    bool Contains(const platform::Object* obj) const override;
    bool Contains(platform::Type t) const override;
    void Clear() override;
    void Activate() override;
    void SaveSessions() override;
    void SaveSession(DataSession& data) override;
    void LoadSession(DataSession& data);

    /// Where records are read and written; records are neither loaded nor saved without one.
    /// Not owned; must outlive the registry's use of it.
    void SetPreferenceStore(IPreferenceStore* store) { _store = store; }

    /// Per-frame dispatch: ticks, end ticks, then deferred events; nothing without a tick module.
    void DispatchFrame(float dt);
    void DispatchFixed();
    void DispatchLate();

    const std::vector<std::shared_ptr<platform::Object>>& Objects() const { return _objects; }

protected:
    void AddConstructed(const std::shared_ptr<platform::Object>& obj) override { InitializeObject(obj); }
    void InitializeObject(const std::shared_ptr<platform::Object>& obj);
    void AddService(const std::shared_ptr<platform::Object>& obj, IGameModule& module);
    std::shared_ptr<platform::Object> CreateIfRequested(platform::Type t);
    static void AwakeObject(platform::Object& obj);

    std::vector<std::shared_ptr<platform::Object>> _objects;
    std::vector<std::shared_ptr<DataSession>> _sessions;
    std::vector<std::shared_ptr<platform::Object>> _service;

private:
    IPreferenceStore* _store = nullptr;
};

}  // namespace Quorvel
