#pragma once
// Plain objects that register themselves with the core when they are made.

#include <memory>
#include <string>

#include "framework/core/game.h"
#include "framework/core/lifecycle.h"
#include "platform/core/object.h"

namespace Quorvel::Processing {

class ProcessingBase : public platform::Object, public IDisposable {
public:
    /// Makes a T, registers it once with the core, subscribes it to the ticks it implements, then
    /// runs its OnCreated step. Without a core the object is made but registers nowhere.
    template <class T>
    static std::shared_ptr<T> Create() {
        static_assert(std::is_base_of_v<ProcessingBase, T>, "ProcessingBase::Create<T>: T must derive from ProcessingBase");
        auto obj = std::make_shared<T>();
        Register(obj);
        static_cast<ProcessingBase&>(*obj).OnCreated();
        return obj;
    }
    /// The registered T, else Create<T>().
    template <class T>
    static std::shared_ptr<T> Add() {
        if (auto found = Game::Get<T>()) return found;
        return Create<T>();
    }

    void Dispose() override {}

protected:
    explicit ProcessingBase(std::string name) : platform::Object(std::move(name)) {}
    /// The subclass's share of construction, run once the object is registered.
    virtual void OnCreated() {}

private:
    static void Register(const std::shared_ptr<ProcessingBase>& obj);
};

}  // namespace Quorvel::Processing
